import { invoke, isDesktop } from "../../engine/shell/shell";
import type { ValidationIssue as EngineIssue } from "../../engine/content/validation/issue";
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

/** What the host answers to a completed save. */
interface SaveAnswer {
  generation: number;
}

/**
 * Writes the project back in one host call, which makes the save one unit: the host marks it begun
 * before the first file and finished after the last, so that a save cut short is recognised at the next
 * open. Saves run one after another: a save asked for while another is writing (Ctrl+S during an
 * autosave) waits for it, so that older texts can never land after newer ones. The scene files go first
 * and `project.json` last, so that a save that fails part-way never leaves the project naming a scene
 * file that was not written. A file whose text is the one this saver last wrote there is not written
 * again: each write makes a backup, and rewriting the same text would push older backups out.
 */
export class ProjectSaver {
  /** The save generation the documents on disk are at: from the host at open, then from each save. */
  generation = 0;
  /** Runs after each completed save, when the files on disk are at the new generation. */
  onSaved: () => void = () => {};
  /**
   * Asked before the first save writes over values the loader could not read (`store.loadIssues`);
   * resolves true to write. Automatic saves wait until the author has answered a save of their own.
   */
  confirmOverwrite: (issues: readonly EngineIssue[]) => Promise<boolean> = async () => true;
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

  /** The next save writes these files whatever they held, after another program changed them. */
  forgetWritten(paths: readonly string[]): void {
    for (const path of paths) this.written.delete(path);
  }

  /** Resolves once no save is running (at once when none is). */
  idle(): Promise<unknown> {
    return this.writing ?? Promise.resolve();
  }

  private async writeAll(automatic: boolean): Promise<boolean> {
    try {
      if (!isDesktop()) throw new Error(BROWSER_CANNOT_SAVE);
      const unread = this.store.loadIssues;
      if (unread.length > 0 && (automatic || !(await this.confirmOverwrite(unread)))) return false;
      const asOf = this.store.changeCount;
      const [projectFile, ...sceneFiles] = this.store.serialize();
      const changed = [...sceneFiles, projectFile].filter((file) => this.written.get(file.path) !== file.text);
      // Until the host answers, what the files hold is not known.
      for (const file of changed) this.written.delete(file.path);
      const files = changed.map((file) => ({ relPath: file.path, contents: file.text }));
      const answer = await withinLimit(invoke<SaveAnswer>("save_project", { files, keep: BACKUPS_KEPT, automatic }), noAnswerText("保存"));
      for (const file of changed) this.written.set(file.path, file.text);
      this.generation = answer.generation;
      this.store.markSaved(asOf);
      // The files now hold the documents as they are: what loading could not read is no longer in them.
      this.store.loadIssues = [];
      this.onSaved();
    } catch (error) {
      this.showToast(error instanceof Error ? error.message : String(error), "bad", FAILED_TOAST_MS);
      return false;
    }
    this.showToast(automatic ? "自動保存しました" : "保存しました", "ok", SAVED_TOAST_MS);
    return true;
  }
}
