// The one way page code reaches the native host. The desktop host injects `__pokira` before any page
// script runs; in a plain browser it is absent and the pages run on their own.

/** The bridge object the desktop host injects into every page. */
export interface PokiraBridge {
  /** Resolves with the command's JSON result; rejects with an Error whose message is the host's text. */
  invoke(cmd: string, args: Record<string, unknown>): Promise<unknown>;
  /** Returns the function that removes the handler again. */
  listen(event: string, handler: (payload: unknown) => void): () => void;
  /** Base URL of a custom scheme, always ending in "/" (for example "gamedata://app/"). */
  schemeBase(scheme: string): string;
}

declare global {
  var __pokira: PokiraBridge | undefined;
}

const DESKTOP_ONLY = "デスクトップ版でのみ使えます（ページのみのモード）";

function bridge(): PokiraBridge | undefined {
  return globalThis.__pokira;
}

export function isDesktop(): boolean {
  return bridge() !== undefined;
}

export async function invoke<T>(cmd: string, args: Record<string, unknown> = {}): Promise<T> {
  const host = bridge();
  if (!host) throw new Error(DESKTOP_ONLY);
  try {
    return (await host.invoke(cmd, args)) as T;
  } catch (error) {
    // Callers show `message` to the user, so whatever the bridge rejects with becomes an Error.
    throw error instanceof Error ? error : new Error(String(error));
  }
}

export function listen(event: string, handler: (payload: unknown) => void): () => void {
  const host = bridge();
  if (!host) return () => {};
  return host.listen(event, handler);
}

/** The URL of `path` under a custom scheme of the host. */
export function schemeUrl(scheme: string, path = ""): string {
  const host = bridge();
  if (!host) throw new Error(DESKTOP_ONLY);
  return host.schemeBase(scheme) + path.replace(/^\/+/, "");
}

export function setFullscreen(on: boolean): Promise<void> {
  return invoke("window_set_fullscreen", { on });
}

/** Sets the inner size in logical pixels. */
export function setWindowSize(width: number, height: number): Promise<void> {
  return invoke("window_set_size", { width, height });
}

export function centerWindow(): Promise<void> {
  return invoke("window_center");
}

export function setResizable(on: boolean): Promise<void> {
  return invoke("window_set_resizable", { on });
}

export function closeWindow(): Promise<void> {
  return invoke("window_close");
}
