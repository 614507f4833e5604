/** How the store's flows report to the user: one toast at a time, shown by the shell. */
export type ToastKind = "ok" | "bad";

export type ShowToast = (text: string, kind: ToastKind, durationMs: number) => void;
