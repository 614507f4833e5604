import { invoke, isDesktop } from "../../engine/shell/shell";
import type { StudioStore } from "./StudioStore";
import type { ShowToast } from "./Toast";

export const BACKUPS_KEPT = 20;
const SAVED_TOAST_MS = 4000;
const FAILED_TOAST_MS = 6000;

export const BROWSER_CANNOT_SAVE = "ブラウザではファイルに直接保存できません。exe 版の Studio を使ってください。";

/**
 * Writes the project back file by file. Saves run one after another: a save asked for while another is
 * writing (Ctrl+S during an autosave) waits for it, so that older texts can never land after newer ones.
 */
export class ProjectSaver {
  private writing: Promise<boolean> | null = null;

  constructor(
    private readonly store: StudioStore,
    private readonly showToast: ShowToast,
  ) {}

  /**
   * Resolves true when every file was written and the backups were pruned. The texts are taken when the
   * save starts: at once, or when the save it waits for has ended.
   */
  save(automatic = false): Promise<boolean> {
    const previous = this.writing;
    const run = previous ? previous.then(() => this.writeAll(automatic)) : this.writeAll(automatic);
    this.writing = run;
    void run.then(() => {
      if (this.writing === run) this.writing = null;
    });
    return run;
  }

  private async writeAll(automatic: boolean): Promise<boolean> {
    try {
      if (!isDesktop()) throw new Error(BROWSER_CANNOT_SAVE);
      const asOf = this.store.changeCount;
      const files = this.store.serialize();
      for (const file of files) {
        await invoke("save_project_file", { relPath: file.path, contents: file.text });
      }
      await invoke("prune_backups", { keep: BACKUPS_KEPT });
      this.store.markSaved(asOf);
    } catch (error) {
      this.showToast(error instanceof Error ? error.message : String(error), "bad", FAILED_TOAST_MS);
      return false;
    }
    this.showToast(automatic ? "自動保存しました" : "保存しました", "ok", SAVED_TOAST_MS);
    return true;
  }
}
