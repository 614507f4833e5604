// The benchmark's printed table: one row per configuration of one browser.
import { MAX_QUADS, MAX_UNITS } from "../../engine/runtime/QuadBatch";

const COLUMNS = ["configuration", "our ms", "Pixi ms", "ratio", "mean ratio", "our draws", "Pixi draws", "quads", "expected draws"];

/** Draw calls a scene should take: one per full batch while its textures fit the units and one blend is used. */
function expectedDrawCalls(quads, textures) {
  return textures <= MAX_UNITS ? String(Math.ceil(quads / MAX_QUADS)) : "—";
}

const ratio = (ours, pixi) => (pixi > 0 ? `${(ours / pixi).toFixed(2)}×` : "—");

function cells(row) {
  return [
    `${row.quads} quads / ${row.textures} tex / ${row.motion}`,
    row.ourMs.median.toFixed(3),
    row.pixiMs.median.toFixed(3),
    ratio(row.ourMs.median, row.pixiMs.median),
    ratio(row.ourMs.mean, row.pixiMs.mean),
    String(row.drawCalls),
    String(row.pixiDrawCalls),
    String(row.quads),
    expectedDrawCalls(row.quads, row.textures),
  ];
}

export function resultTable(title, result) {
  const lines = [COLUMNS, ...result.rows.map(cells)];
  const widths = COLUMNS.map((_, c) => Math.max(...lines.map((line) => line[c].length)));
  const format = (line) => line.map((cell, c) => (c === 0 ? cell.padEnd(widths[c]) : cell.padStart(widths[c]))).join("  ");
  const { texts, textureUnits, timerStepMs } = result;
  return [
    `${title}: ${result.userAgent}`,
    `WebGL: ${result.webgl}; texture units per batch: ours ${textureUnits.ours}, Pixi ${textureUnits.pixi}`,
    `CPU ms per frame: median of the timed render calls (mean ratio: of their means); timer step ${timerStepMs.toFixed(3)} ms`,
    "static: nothing changes between frames (PixiJS reuses its batches); moving: every sprite moves each frame",
    format(lines[0]),
    format(widths.map((width) => "-".repeat(width))),
    ...lines.slice(1).map(format),
    `texts rasterized (${texts.layers} text layers): first frame ${texts.first}, next frame unchanged ${texts.unchanged}, then one text changed ${texts.oneChanged}`,
  ].join("\n");
}
