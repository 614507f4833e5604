import type { BoxPartKind } from "../../store/Selection";
import type { StudioStore } from "../../store/StudioStore";
import { findBox } from "../../ops/box";
import { foundRecord, type RecordRef } from "../fields/RecordRef";

const LISTS: Record<BoxPartKind, "layers" | "groups" | "hotspots" | "buttons"> = { layer: "layers", group: "groups", hotspot: "hotspots", button: "buttons" };

/** A part of a window or of one of its views, found again at every read. */
export function partRecord(store: StudioStore, kind: BoxPartKind, windowId: string, index: number, viewIndex?: number): RecordRef {
  return foundRecord(() => findBox(store, windowId, viewIndex)?.box[LISTS[kind]]?.[index]);
}
