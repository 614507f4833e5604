/** Quiet time after which a check build in the desktop shell measures itself. */
export const IDLE_BENCH_MS = 15_000;

/**
 * When the automatic benchmark of a check build may run: only after the author has left the game alone
 * for a while, since on a software renderer it drags every frame down for its whole run. Input during the
 * run stops it, and it waits for the next quiet spell; it runs to the end once per session.
 */
export class IdleBench {
  private lastInput: number;
  private state: "waiting" | "running" | "done" = "waiting";

  constructor(now: number) {
    this.lastInput = now;
  }

  /** True when an automatic run was under way and has to be stopped. */
  noteInput(now: number): boolean {
    this.lastInput = now;
    if (this.state !== "running") return false;
    this.state = "waiting";
    return true;
  }

  /** True once, when the quiet spell is long enough and no other benchmark runs. */
  due(now: number, benchRunning: boolean): boolean {
    if (this.state !== "waiting" || benchRunning || now - this.lastInput < IDLE_BENCH_MS) return false;
    this.state = "running";
    return true;
  }

  /** Any benchmark that completes, the author's or the automatic one, ends the waiting. */
  finished(): void {
    this.state = "done";
  }
}
