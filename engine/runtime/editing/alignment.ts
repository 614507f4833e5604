import type { Layer, Rect, Size, WindowDoc } from "../../content/types";
import type { Rgb } from "../drawing/parseHexColor";
import type { EngineState } from "../EngineState";
import { listOf, sizeOf } from "../layout/documentValues";
import { contentOf } from "../layout/ViewSelection";
import { nudgeKey } from "../layout/layerVariant";
import { edgeQuads, type MarkQuad } from "./markQuad";
import { canvasRectToSurface } from "./selectionRect";

/** What the alignment mode reads of the engine and changes in it. */
/** What the alignment target and its frame read of the engine. */
export type AlignmentView = Readonly<Pick<
  EngineState,
  "alignTarget" | "layerBox" | "nudges" | "variantIndex" | "visibleWindows" | "windowFit" | "world"
>>;

export type AlignmentState = Pick<
  EngineState,
  "alignTarget" | "visibleWindows" | "layerBox" | "nudges" | "variantIndex" | "windowFit" | "world"
>;

/** A layer whose variants the alignment mode can shift. */
export interface AlignableLayer {
  window: WindowDoc;
  layer: Layer;
}

/** The alignment target at the variant it shows now, and the key its nudges are kept under. */
export interface AlignSelection extends AlignableLayer {
  variant: number;
  key: string;
}

const FRAME: Rgb = [1, 0.55, 0.15];

const wrap = (value: number, count: number) => ((value % count) + count) % count;

/** The window-level layers with more than one variant, of every visible window in window order. */
export function alignableLayers(engine: AlignmentView): AlignableLayer[] {
  return engine
    .visibleWindows()
    .flatMap((window) => listOf(window.layers).filter((layer) => listOf(layer.variants).length > 1).map((layer) => ({ window, layer })));
}

export function alignSelection(engine: AlignmentView): AlignSelection | null {
  const layers = alignableLayers(engine);
  if (layers.length === 0) return null;
  const target = layers[wrap(engine.alignTarget, layers.length)]!;
  const variant = engine.variantIndex(target.layer);
  return { ...target, variant, key: nudgeKey(target.layer, variant) };
}

export function cycleAlignTarget(engine: AlignmentState, step: number): void {
  const count = alignableLayers(engine).length;
  if (count > 0) engine.alignTarget = wrap(engine.alignTarget + step, count);
}

/** Shows the target's next or previous variant by forcing its bound state there. */
export function cycleAlignVariant(engine: AlignmentState, step: number): void {
  const layer = alignSelection(engine)?.layer;
  if (!layer || layer.boundTo === undefined) return;
  const stages = engine.world.stateDefs.get(layer.boundTo)?.stages;
  const last = (stages ? stages.length : listOf(layer.variants).length) - 1;
  const next = Math.max(0, Math.min(last, engine.world.state(layer.boundTo) + step));
  engine.world.setState(layer.boundTo, next, true);
}

export function nudgeAlign(engine: AlignmentState, dx: number, dy: number): void {
  const selection = alignSelection(engine);
  if (!selection) return;
  const nudge = engine.nudges.get(selection.key) ?? { x: 0, y: 0 };
  engine.nudges.set(selection.key, { x: nudge.x + dx, y: nudge.y + dy });
}

/** One line for the author: the target, its variant and its shift, or "対象なし". */
export function alignmentText(engine: AlignmentView): string {
  const selection = alignSelection(engine);
  if (!selection) return "対象なし";
  const nudge = engine.nudges.get(selection.key) ?? { x: 0, y: 0 };
  const { window, layer, variant } = selection;
  return `${window.id}/${layer.name} 段階${variant}  ずらし(${Math.round(nudge.x)},${Math.round(nudge.y)})`;
}

/** The orange frame around the alignment target on the surface. */
export function alignmentFrame(engine: AlignmentView, viewport: Size): MarkQuad[] {
  const selection = alignSelection(engine);
  if (!selection) return [];
  const { window, layer, variant } = selection;
  const box: Rect | null = engine.layerBox(layer, variant, sizeOf(window.canvas), contentOf(window));
  if (!box) return [];
  const fit = engine.windowFit(window, viewport);
  const { x, y, w, h } = canvasRectToSurface(fit, box);
  return edgeQuads(x, y, w, h, Math.max(2, 2.5 * fit.scale), FRAME, 0.95, "add");
}
