import type { Rect, Size } from "../../content/types";

// Layout runs every frame on documents as they were loaded or edited: a required list, rectangle or size
// that is missing places nothing instead of throwing.

const NO_RECT: Rect = { x: 0, y: 0, w: 0, h: 0 };
const NO_SIZE: Size = { w: 0, h: 0 };

/** A document list, or an empty one where the document holds none (or something that is not a list). */
export function listOf<T>(value: readonly T[] | undefined): readonly T[] {
  return Array.isArray(value) ? value : [];
}

export function rectOf(value: Rect | undefined): Rect {
  return typeof value === "object" && value !== null ? value : NO_RECT;
}

export function sizeOf(value: Size | undefined): Size {
  return typeof value === "object" && value !== null ? value : NO_SIZE;
}
