import type { Layer, WindowDoc } from "../../content/types";
import type { Point } from "../layout/anchoredRect";
import { listOf } from "../layout/documentValues";
import { nudgeKey, variantAt } from "../layout/layerVariant";

const NOTHING_NUDGED = "調整なし（ずらしはすべて0です）";
const HEADER = "// scenes/*.json の該当レイヤーの variants をこれで置き換えます";

const isNonZero = (nudge: Point) => nudge.x !== 0 || nudge.y !== 0;

function variantEntry(layer: Layer, index: number, nudges: ReadonlyMap<string, Point>): string {
  const variant = variantAt(layer, index);
  if (!variant) return "null";
  const nudge = nudges.get(nudgeKey(layer, index));
  // Adding zero keeps -0 out of the text.
  const x = Math.round(variant.x + (nudge?.x ?? 0)) + 0;
  const y = Math.round(variant.y + (nudge?.y ?? 0)) + 0;
  const id = JSON.stringify(variant.id);
  return x === 0 && y === 0 ? id : `{ "id": ${id}, "x": ${x}, "y": ${y} }`;
}

/**
 * The nudged layers' variant lists as they should be stored, ready to paste into the scene document:
 * for every layer of the windows whose name has a non-zero nudge, the offsets with the nudges added.
 */
export function dumpAlignment(windows: readonly WindowDoc[], nudges: ReadonlyMap<string, Point>): string {
  const nudged = new Set<string>();
  for (const [key, nudge] of nudges) if (isNonZero(nudge)) nudged.add(key.slice(0, key.lastIndexOf("#")));
  if (nudged.size === 0) return NOTHING_NUDGED;
  const lines = [HEADER, ""];
  for (const window of windows) {
    const layers = [...listOf(window.layers), ...listOf(window.views).flatMap((view) => listOf(view.layers))];
    for (const layer of layers) {
      if (!nudged.has(layer.name)) continue;
      const entries = listOf(layer.variants).map((_, index) => variantEntry(layer, index, nudges));
      lines.push(`// ${window.id} / ${layer.name}`, `"variants": [${entries.join(", ")}]`, "");
    }
  }
  return lines.join("\n");
}
