import { isRecord, type JsonRecord } from "../../sim/jsonValues";
import { projectPlace } from "./places";
import type { Place } from "./issue";
import type { ValidationContext } from "./ValidationContext";

/**
 * The most characters one line of a shown text should have. Beyond it a line at a usual size is wider than
 * any texture the GPU holds: the engine then shrinks it or cuts it with "…", which the author should know.
 */
export const MAX_LINE_CHARACTERS = 200;

const TEXT_KEYS = new Set(["label", "labelAlt", "title", "text", "message"]);

/** The longest line of a text, in characters. */
function longestLine(text: string): number {
  let longest = 0;
  for (const line of text.split("\n")) longest = Math.max(longest, [...line].length);
  return longest;
}

/** Warns for each shown text in `document` with a line too long to draw whole. */
function checkTexts(context: ValidationContext, document: unknown, place: Place): void {
  const pending: unknown[] = [document];
  while (pending.length > 0) {
    const value = pending.pop();
    if (Array.isArray(value)) {
      for (const item of value) pending.push(item);
    } else if (isRecord(value)) {
      for (const [key, item] of Object.entries(value)) {
        if (typeof item === "string" && TEXT_KEYS.has(key)) {
          const length = longestLine(item);
          if (length > MAX_LINE_CHARACTERS) {
            context.issues.warn(place, `「${key}」の一行が ${length} 文字あります（${MAX_LINE_CHARACTERS} 文字まで）。表示では縮めるか「…」で切ります`);
          }
        } else {
          pending.push(item);
        }
      }
    }
  }
}

/** The project's texts with lines too long to draw whole. */
export function checkProjectTextLengths(context: ValidationContext): void {
  checkTexts(context, context.project, projectPlace());
}

/** One scene's texts with lines too long to draw whole. */
export function checkSceneTextLengths(context: ValidationContext, scene: JsonRecord, index: number): void {
  const id = typeof scene.id === "string" ? scene.id : "";
  checkTexts(context, scene, { where: id, site: { at: "scene", sceneId: id, index } });
}
