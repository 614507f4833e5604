import { signal } from "@preact/signals";

import { detectAssetSource, resolveAssetUrl } from "../../engine/content/assetSource";
import { loadProject } from "../../engine/content/loadProject";
import { invoke, isDesktop } from "../../engine/shell/shell";
import { Preview } from "../canvas/Preview";
import type { PreviewMode } from "../canvas/PreviewSettings";
import { Autosave } from "../store/Autosave";
import { ProjectSaver } from "../store/ProjectSaver";
import { StudioStore } from "../store/StudioStore";
import { errorText } from "./errorText";
import { MessageBoxState } from "./MessageBoxState";
import { PaneState } from "./PaneState";
import { type GridPrefs, Preferences, type Theme } from "./Preferences";
import { Toasts } from "./Toasts";

export type StudioPhase = "loading" | "welcome" | "editor";

/** A step of the export's progress veil. */
export interface ExportProgress {
  step: string;
  percent: number;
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
  readonly saver = new ProjectSaver(this.studio, this.toasts.show);
  readonly autosave = new Autosave(this.studio, this.saver);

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
      const { project, scenes } = await loadProject(resolveAssetUrl);
      this.studio.init(project, scenes, () => this.scheduleRevalidation());
      this.autosave.start();
      this.phase.value = "editor";
    } catch (error) {
      this.welcomeError.value = errorText(error);
      this.phase.value = "welcome";
    }
  }

  setTheme(theme: Theme): void {
    this.theme.value = theme;
    this.prefs.theme = theme;
  }

  setGrid(grid: GridPrefs): void {
    this.grid.value = grid;
    this.prefs.grid = grid;
  }

  setAutosave(on: boolean): void {
    this.autosaveOn.value = on;
    this.autosave.enabled = on;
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
