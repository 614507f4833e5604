import { signal } from "@preact/signals";

/** The grid laid over the virtual screen: drawn while `show`, dragged items snap to it while `snap`. */
export interface GridSettings {
  show: boolean;
  snap: boolean;
  /** Virtual pixels between lines. */
  size: number;
}

/**
 * What the stage bar decides about the preview. The stage bar writes these (and keeps the grid in the
 * preferences); the canvas reads them every frame.
 */
export class PreviewSettings {
  /** Edit mode: time stands still and the pointer edits the documents. Play mode is its opposite. */
  readonly editing = signal(true);
  /** "判定": hotspot frames drawn, and hotspots pickable in front of what lies below them. */
  readonly showHotspots = signal(true);
  /** "隠れ": windows and gauges that are not shown yet drawn faded, in edit mode only. */
  readonly showHidden = signal(true);
  /** "色調整": tintable layers swept through the hues. */
  readonly tint = signal(false);
  readonly grid = signal<GridSettings>({ show: false, snap: true, size: 8 });
  /** "検証結果": the issues panel over the preview, and whether its list is folded. */
  readonly issuesShown = signal(false);
  readonly issuesFolded = signal(false);
}
