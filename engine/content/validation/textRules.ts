import { isRecord } from "../../sim/jsonValues";
import { eachRecord } from "./documentValues";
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

/** Warns for each shown text, wherever it lies in the documents, with a line too long to draw whole. */
export function checkTextLengths(context: ValidationContext): void {
  const visit = (document: unknown, place: Place) => {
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
  };
  visit(context.project, projectPlace());
  eachRecord(context.scenes, (scene, index) => {
    const id = typeof scene.id === "string" ? scene.id : "";
    visit(scene, { where: id, site: { at: "scene", sceneId: id, index } });
  });
}
