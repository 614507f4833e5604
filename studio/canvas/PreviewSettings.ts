import { signal, type Signal } from "@preact/signals";

/** The grid laid over the virtual screen: drawn while `show`, dragged items snap to it while `snap`. */
export interface GridSettings {
  show: boolean;
  snap: boolean;
  /** Virtual pixels between lines. */
  size: number;
}

export type PreviewMode = "edit" | "play";

/**
 * What the stage bar decides about the preview. The shell owns these signals (and keeps the grid in the
 * preferences); the canvas reads them every frame.
 */
export interface PreviewSettings {
  /** Edit mode: time stands still and the pointer edits the documents. Play runs the game as the player does. */
  readonly mode: Signal<PreviewMode>;
  /** "判定": hotspot frames drawn, and hotspots pickable in front of what lies below them. */
  readonly showHotspots: Signal<boolean>;
  /** "隠れ": windows and gauges that are not shown yet drawn faded, in edit mode only. */
  readonly showHidden: Signal<boolean>;
  /** "色調整": tintable layers swept through the hues. */
  readonly tint: Signal<boolean>;
  readonly grid: Signal<GridSettings>;
  /** "検証結果": the issues panel over the preview, and whether its list is folded. */
  readonly issuesShown: Signal<boolean>;
  readonly issuesFolded: Signal<boolean>;
}

/** The settings a stage starts with when no shell hands its own. */
export function defaultPreviewSettings(): PreviewSettings {
  return {
    mode: signal<PreviewMode>("edit"),
    showHotspots: signal(true),
    showHidden: signal(true),
    tint: signal(false),
    grid: signal<GridSettings>({ show: false, snap: true, size: 8 }),
    issuesShown: signal(false),
    issuesFolded: signal(false),
  };
}
