import type { Selection } from "../store/Selection";
import type { StudioStore } from "../store/StudioStore";
import { isRectShape } from "./edit/hotspotDrag";
import { findBox } from "../ops/box";

export type NoteTone = "plain" | "bad" | "accent";

export interface StageNoteInput {
  loading: string;
  fps: number;
  editing: boolean;
  /** The drag's (or nudge's) note while one runs. */
  gesture: string;
  statusLine: string;
  selection: Selection | null;
}

function isRectHotspot(store: StudioStore, selection: Selection | null): boolean {
  if (selection?.kind !== "hotspot") return false;
  const hotspot = findBox(store, selection.windowId, selection.viewIndex)?.box.hotspots?.[selection.index];
  return hotspot !== undefined && isRectShape(hotspot);
}

/** The line under the preview: the loading text, else the frame rate and what the pointer does now. */
export function stageNote(store: StudioStore, input: StageNoteInput): { text: string; tone: NoteTone } {
  if (input.loading !== "") return { text: input.loading, tone: "plain" };
  const fps = `${input.fps} fps  ·  `;
  if (input.gesture !== "") return { text: fps + input.gesture, tone: "plain" };
  if (input.editing) {
    const hint = isRectHotspot(store, input.selection)
      ? "枠をドラッグで移動、角と辺でサイズ変更"
      : input.selection?.kind === "window"
        ? "ウィンドウの縁でサイズ変更 / Shift+ドラッグで移動"
        : "クリックで部品を選択";
    return { text: fps + hint, tone: "plain" };
  }
  const line = input.statusLine;
  const tone: NoteTone = line.startsWith("拒否") ? "bad" : line.startsWith("実行") ? "accent" : "plain";
  return { text: fps + (line === "" ? "実機と同じ挙動です" : line), tone };
}
