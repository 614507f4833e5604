import { invoke, isDesktop } from "../../engine/shell/shell";
import type { StudioStore } from "./StudioStore";
import type { ShowToast } from "./Toast";

export const BACKUPS_KEPT = 20;
const SAVED_TOAST_MS = 4000;
const FAILED_TOAST_MS = 6000;
/** A host call that has not answered by then is taken as failed, so that it cannot hold up every later save. */
export const SAVE_CALL_LIMIT_MS = 30_000;

export const BROWSER_CANNOT_SAVE = "ブラウザではファイルに直接保存できません。デスクトップ版の Studio を使ってください。";

/** The message of a host call that did not answer in time; `task` says what it was doing. */
export function noAnswerText(task: string): string {
  return `${task}が${SAVE_CALL_LIMIT_MS / 1000}秒たっても終わりません。もう一度保存してください。`;
}

/** The host's answer, or a rejection with `message` when none has come within the limit. */
function withinLimit<T>(call: Promise<T>, message: string): Promise<T> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const limit = new Promise<never>((_, reject) => {
    timer = setTimeout(() => reject(new Error(message)), SAVE_CALL_LIMIT_MS);
  });
  return Promise.race([call, limit]).finally(() => clearTimeout(timer));
}

/**
 * Writes the project back file by file. Saves run one after another: a save asked for while another is
 * writing (Ctrl+S during an autosave) waits for it, so that older texts can never land after newer ones.
 * The scene files go first and `project.json` last, so that a save that fails part-way never leaves the
 * project naming a scene file that was not written. A file whose text is the one this saver last wrote
 * there is not written again: each write makes a backup, and rewriting the same text would push older
 * backups out.
 */
export class ProjectSaver {
  private writing: Promise<boolean> | null = null;
  private readonly written = new Map<string, string>();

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
      const [projectFile, ...sceneFiles] = this.store.serialize();
      for (const file of [...sceneFiles, projectFile]) {
        if (this.written.get(file.path) === file.text) continue;
        // Until the host answers, what the file holds is not known.
        this.written.delete(file.path);
        await withinLimit(invoke("save_project_file", { relPath: file.path, contents: file.text }), noAnswerText(`「${file.path}」の保存`));
        this.written.set(file.path, file.text);
      }
      await withinLimit(invoke("prune_backups", { keep: BACKUPS_KEPT }), noAnswerText("古いバックアップの整理"));
      this.store.markSaved(asOf);
    } catch (error) {
      this.showToast(error instanceof Error ? error.message : String(error), "bad", FAILED_TOAST_MS);
      return false;
    }
    this.showToast(automatic ? "自動保存しました" : "保存しました", "ok", SAVED_TOAST_MS);
    return true;
  }
}
