import { signal } from "@preact/signals";

import { detectAssetSource, resolveAssetUrl } from "../../engine/content/assetSource";
import { loadProject } from "../../engine/content/loadProject";
import { invoke, isDesktop } from "../../engine/shell/shell";
import { contentOf } from "../../engine/runtime/layout/ViewSelection";
import { Preview } from "../canvas/Preview";
import { findBox } from "../ops/box";
import { importHooks } from "../pickers/importPictures";
import { FileDrop } from "./FileDrop";
import { watchProjectFiles } from "./flows/filesChangedFlow";
import { previewLink } from "../inspector/previewLink";
import { ProjectRecordings } from "../recording/ProjectRecordings";
import type { PreviewMode } from "../canvas/PreviewSettings";
import { Autosave } from "../store/Autosave";
import { ProjectSaver } from "../store/ProjectSaver";
import { StudioStore } from "../store/StudioStore";
import type { ValidationIssue as EngineIssue } from "../../engine/content/validation/issue";
import { errorText } from "./errorText";
import { MessageBoxState } from "./MessageBoxState";
import { PaneState } from "./PaneState";
import { PhonePreview } from "./PhonePreview";
import { QuestionState } from "./QuestionState";
import { TextQuestionState } from "./TextQuestionState";
import { type LeftOver, RecoveryJournal, restoreJournal } from "./RecoveryJournal";
import { recoveryQuestion } from "./recoveryQuestion";
import { type GridPrefs, Preferences, type Theme } from "./Preferences";
import type { SidePaneTab } from "./SidePane";
import { Toasts } from "./Toasts";
import type { TreeRow } from "../tree/TreeRow";

export const OVERWRITE_TITLE = "読めなかった値を上書きします";
const OVERWRITE_LISTED = 12;

export type StudioPhase = "loading" | "welcome" | "editor";

/** A step of the export's progress veil. */
export interface ExportProgress {
  step: string;
  percent: number;
}

export function applyTheme(theme: Theme): void {
  document.documentElement.setAttribute("data-theme", theme);
}

/**
 * The studio page's controller: what the shell shows (phase, panes, toggles, busy, toast, message box,
 * export progress) and the store and preview it shows it for. The flows live in their own modules and
 * act on it.
 */
export class StudioApp {
  readonly studio = new StudioStore();
  readonly desktop = isDesktop();
  readonly prefs = Preferences.fromWindow();
  readonly panes = new PaneState(this.prefs);
  readonly toasts = new Toasts();
  readonly message = new MessageBoxState();
  readonly question = new QuestionState();
  readonly textQuestion = new TextQuestionState();
  readonly saver = new ProjectSaver(this.studio, this.toasts.show);
  readonly autosave = new Autosave(this.studio, this.saver);
  readonly journal = new RecoveryJournal(this.studio, () => this.saver.generation);
  readonly phonePreview = new PhonePreview(this.studio);
  readonly recordings = new ProjectRecordings();

  readonly phase = signal<StudioPhase>("loading");
  /** The welcome screen's error, shown in place of its prompt. */
  readonly welcomeError = signal("");
  readonly projectFolder = signal<string | null>(null);
  readonly theme = signal<Theme>(this.prefs.theme);
  readonly mode = signal<PreviewMode>("edit");
  readonly showHotspots = signal(true);
  readonly showHidden = signal(true);
  readonly tintTest = signal(false);
  readonly grid = signal<GridPrefs>(this.prefs.grid);
  readonly validationShown = signal(false);
  readonly validationFolded = signal(false);
  readonly preview = new Preview(this.studio, {
    mode: this.mode,
    showHotspots: this.showHotspots,
    showHidden: this.showHidden,
    tint: this.tintTest,
    grid: this.grid,
    issuesShown: this.validationShown,
    issuesFolded: this.validationFolded,
  });
  readonly autosaveOn = signal(true);
  readonly busy = signal(false);
  readonly exportProgress = signal<ExportProgress | null>(null);
  /** Search, history or earlier versions in the tree's place; null shows the tree. */
  readonly sidePane = signal<SidePaneTab | null>(null);
  /** Counts completed saves: each leaves a new backup run for "以前の版" to list. */
  readonly saves = signal(0);
  /** The tree's row of the selection while the tree shows, for the keys that duplicate and delete it. */
  selectedRow: Pick<TreeRow, "duplicate" | "remove"> | null = null;

  constructor() {
    this.saver.confirmOverwrite = (issues) => this.confirmOverwrite(issues);
    // Edits made while a save was writing are journalled again on top of the generation it made.
    this.saver.onSaved = () => {
      this.saves.value++;
      if (this.desktop && this.studio.dirty) void this.journal.write();
    };
    // The inspector reaches the preview's sounds through its link, which only the shell can make.
    previewLink.reloadSounds = () => void this.preview.reloadSounds().catch((error: unknown) => this.toasts.show(errorText(error), "bad"));
    previewLink.reloadPictures = (manifest) =>
      void this.preview
        .reloadTextures(manifest)
        .then(() => this.preview.validation.run())
        .catch((error: unknown) => this.toasts.show(errorText(error), "bad"));
    importHooks.saved = () => this.saver.idle();
    importHooks.report = (text, bad) => this.toasts.show(text, bad ? "bad" : "ok", bad ? 9000 : 5000);
    if (this.desktop) new FileDrop(this.studio, this.preview, (error) => this.fail(error, 7000));
    previewLink.setSoundVolume = (id, gain) => this.preview.audio.setVolumeOf(id, gain);
    previewLink.groupFrame = (windowId, viewIndex, index) => {
      const place = findBox(this.studio, windowId, viewIndex);
      const group = place?.box.groups?.[index];
      const engine = this.preview.engine;
      if (!place || !group || !engine) return undefined;
      const frame = engine.groupFrame(contentOf(place.box), group, place.window.canvas);
      return { w: frame.w, h: frame.h };
    };
  }

  /** Decides between the welcome screen and the editor; any failure shows the welcome screen with its text. */
  async start(): Promise<void> {
    try {
      await detectAssetSource();
      const folder = this.desktop ? await invoke<string | null>("project_root") : null;
      this.projectFolder.value = folder;
      if (this.desktop && !folder) {
        this.phase.value = "welcome";
        return;
      }
      const { project, scenes, shapeIssues, unreadableScenes } = await loadProject(resolveAssetUrl);
      this.studio.init(project, scenes, () => this.onDocumentsChanged(), unreadableScenes);
      // The unreadable scenes are reported from the store, for as long as they stay unreadable.
      const unreadable = new Set(unreadableScenes?.map((scene) => scene.path));
      this.studio.loadIssues = (shapeIssues ?? []).filter((issue) => !(unreadable.has(issue.where) && issue.site?.at === "project"));
      this.autosave.start();
      this.phase.value = "editor";
      if (this.desktop) watchProjectFiles(this);
      if (this.desktop) await this.offerRecovery();
    } catch (error) {
      this.welcomeError.value = errorText(error);
      this.phase.value = "welcome";
    }
  }

  /** Shows search, history or earlier versions where the tree is, opening that pane when it is folded. */
  openSidePane(tab: SidePaneTab): void {
    this.sidePane.value = tab;
    if (!this.panes.layout.value.treeOpen) this.panes.toggle("tree");
  }

  /** Applied to the page root at once, so that no frame shows the old colours. */
  setTheme(theme: Theme): void {
    this.theme.value = theme;
    this.prefs.theme = theme;
    applyTheme(theme);
  }

  setGrid(grid: GridPrefs): void {
    this.grid.value = grid;
    this.prefs.grid = grid;
  }

  setAutosave(on: boolean): void {
    this.autosaveOn.value = on;
    this.autosave.enabled = on;
  }

  private onDocumentsChanged(): void {
    this.scheduleRevalidation();
    if (this.desktop) this.journal.schedule();
  }

  /**
   * Edits a crash left unsaved are offered back, and a save cut short is named file by file; whatever
   * the answer, the journal then starts anew.
   */
  private async offerRecovery(): Promise<void> {
    let left: LeftOver = { journal: null, interrupted: null };
    try {
      const found = await this.journal.leftOver(this.studio.serialize());
      this.saver.generation = found.generation;
      left = found;
    } catch (error) {
      this.fail(error, 6000);
    }
    this.journal.start();
    const question = recoveryQuestion(left, {
      restore: (journal) => restoreJournal(this.studio, journal),
      discard: () => void this.journal.clear(),
    });
    if (question) this.question.ask(question);
  }

  /** Asks before the first save writes over values that loading dropped or changed, naming them. */
  private confirmOverwrite(issues: readonly EngineIssue[]): Promise<boolean> {
    const shown = issues.slice(0, OVERWRITE_LISTED).map((issue) => `・${issue.where}: ${issue.message}`);
    if (issues.length > OVERWRITE_LISTED) shown.push(`ほか ${issues.length - OVERWRITE_LISTED} 件`);
    return new Promise((answer) => {
      this.question.ask({
        title: OVERWRITE_TITLE,
        body: `開いたときに読めなかった値があります。保存すると、次の値はファイルから消えるか、書き換わります。\n\n${shown.join("\n")}`,
        choices: [
          { label: "上書きして保存", tone: "danger", run: () => answer(true) },
          { label: "保存しない", run: () => answer(false) },
        ],
        replaced: () => answer(false),
      });
    });
  }

  /** A burst of changes validates once, a moment after the last of them. */
  scheduleRevalidation(): void {
    this.preview.validation.schedule();
  }

  /** Shows a failure as a negative toast. */
  fail(error: unknown, durationMs: number): void {
    this.toasts.show(errorText(error), "bad", durationMs);
  }
}
