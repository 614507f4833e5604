import type { Gauge } from "../../content/types";
import { clamp } from "../../sim/definitions";
import { isFiniteNumber, isNumberArray, numberOr } from "../../sim/jsonValues";

/** How full a gauge bar is drawn and where its level boundaries fall, both as fractions of the bar. */
export interface GaugeFill {
  fraction: number;
  dividers: number[];
}

/**
 * A plain gauge fills by value / max. A "perLevel" gauge fills toward the need of its current level. A
 * "cumulative" gauge shows every level side by side, split by dividers: widths proportional to the
 * needs, or all equal with `levelEvenWidth`.
 */
export function gaugeFill(gauge: Gauge, value: number, level: number): GaugeFill {
  const max = numberOr(gauge.max, 0);
  const needs = isNumberArray(gauge.levelNeeds) ? gauge.levelNeeds : [];
  const hasLevel = typeof gauge.levelState === "string";
  if (gauge.levelMode === "perLevel" && hasLevel) {
    const need = needs[level];
    const reference = isFiniteNumber(need) && need > 0 ? need : max;
    return { fraction: clamp(value / Math.max(1, reference), 0, 1), dividers: [] };
  }
  const fraction = clamp(value / Math.max(1, max), 0, 1);
  if (gauge.levelMode !== "cumulative" || needs.length === 0) return { fraction, dividers: [] };
  const k = needs.length;
  if (gauge.levelEvenWidth === true) {
    const dividers = Array.from({ length: k - 1 }, (_, i) => (i + 1) / k);
    const reached = clamp(Math.floor(level), 0, k);
    if (reached >= k) return { fraction: 1, dividers };
    let below = 0;
    for (let i = 0; i < reached; i++) below += needs[i]!;
    const need = needs[reached]!;
    const partial = need > 0 ? clamp((value - below) / need, 0, 1) : 0;
    return { fraction: (reached + partial) / k, dividers };
  }
  const dividers: number[] = [];
  let sum = 0;
  for (let i = 0; i < k - 1; i++) {
    sum += needs[i]!;
    dividers.push(sum / Math.max(1, max));
  }
  return { fraction, dividers };
}
