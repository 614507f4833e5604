import { partSelection } from "../store/Selection";
import type { StudioStore } from "../store/StudioStore";
import { findBox } from "./box";
import { insertCopyAfter } from "./freshId";
import { inRange } from "./listMoves";
import { step } from "./step";

export type CopyablePartKind = "button" | "hotspot" | "slider";

const PART_WORDS: Record<CopyablePartKind, string> = { button: "ボタン", hotspot: "当たり判定", slider: "スライダー" };

function partList(store: StudioStore, kind: CopyablePartKind, windowId: string, viewIndex?: number): { id: string; label?: string }[] | undefined {
  switch (kind) {
    case "button":
      return findBox(store, windowId, viewIndex)?.box.buttons;
    case "hotspot":
      return findBox(store, windowId, viewIndex)?.box.hotspots;
    case "slider":
      return store.windowById(windowId)?.sliders;
  }
}

/** Copies a button, hotspot or slider right after itself. Sliders belong to the window, never to a view. */
export function duplicatePart(store: StudioStore, kind: CopyablePartKind, windowId: string, index: number, viewIndex?: number): void {
  step(store, `${PART_WORDS[kind]}を複製`, () => {
    const list = partList(store, kind, windowId, viewIndex);
    if (!inRange(list, index)) return undefined;
    return () => {
      insertCopyAfter(list, index);
      store.setSelection(
        kind === "slider" ? { kind, windowId, index: index + 1 } : partSelection(kind, windowId, index + 1, viewIndex),
      );
    };
  });
}
