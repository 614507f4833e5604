import { isDesktop } from "../../engine/shell/shell";
import type { ProjectSaver } from "./ProjectSaver";
import type { StudioStore } from "./StudioStore";

export const AUTOSAVE_INTERVAL_MS = 120_000;

/** The repeating autosave timer of the studio page; `enabled` is the menu's "自動保存" check box. */
export class Autosave {
  enabled = true;
  private timer: ReturnType<typeof setInterval> | undefined;

  constructor(
    private readonly store: StudioStore,
    private readonly saver: ProjectSaver,
  ) {}

  start(): void {
    if (this.timer === undefined) this.timer = setInterval(() => this.tick(), AUTOSAVE_INTERVAL_MS);
  }

  stop(): void {
    clearInterval(this.timer);
    this.timer = undefined;
  }

  private tick(): void {
    if (this.enabled && isDesktop() && this.store.loaded && this.store.dirty) void this.saver.save(true);
  }
}
