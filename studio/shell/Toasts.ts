import { signal } from "@preact/signals";

import type { ToastKind } from "../store/Toast";

export interface ToastShown {
  text: string;
  kind: ToastKind;
  /** Tells a replacing toast from the one it replaces, so the view restarts its appearance. */
  serial: number;
}

export const DEFAULT_TOAST_MS = 4000;

/** The single toast: a new one replaces the current one and restarts the timer. */
export class Toasts {
  readonly current = signal<ToastShown | null>(null);
  private timer: ReturnType<typeof setTimeout> | undefined;
  private serial = 0;

  show = (text: string, kind: ToastKind = "ok", durationMs = DEFAULT_TOAST_MS): void => {
    clearTimeout(this.timer);
    this.current.value = { text, kind, serial: ++this.serial };
    this.timer = setTimeout(() => this.hide(), durationMs);
  };

  hide(): void {
    clearTimeout(this.timer);
    this.current.value = null;
  }
}
