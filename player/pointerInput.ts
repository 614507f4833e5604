import type { Size } from "../engine/content/types";
import type { Engine } from "../engine/runtime/Engine";

/** Page pointer positions in surface pixels, `ratio` of them per page pixel. */
function surfacePoint(canvas: HTMLCanvasElement, event: PointerEvent, ratio: number): { x: number; y: number } {
  const box = canvas.getBoundingClientRect();
  return { x: (event.clientX - box.left) * ratio, y: (event.clientY - box.top) * ratio };
}

/**
 * Forwards presses, moves and releases on the canvas to the engine. The game follows one pointer at a
 * time, the first one down: a second finger would otherwise take over the first one's press, and the
 * first one's release would end the second's. Others are ignored until it lifts. A pointer that leaves
 * the canvas or is cancelled counts as released, so that no gesture stays pressed; the context menu
 * never opens over the game. `ratio` is the surface's pixels per page pixel.
 */
export function bindPointerInput(
  canvas: HTMLCanvasElement,
  engine: Engine,
  surface: () => Size,
  afterInput: () => void,
  ratio: () => number = () => window.devicePixelRatio || 1,
): void {
  let tracked: number | null = null;
  canvas.addEventListener("pointerdown", (event) => {
    if (tracked !== null) return;
    tracked = event.pointerId;
    canvas.setPointerCapture(event.pointerId);
    const { x, y } = surfacePoint(canvas, event, ratio());
    engine.pointerDown(x, y, surface());
    afterInput();
  });
  canvas.addEventListener("pointermove", (event) => {
    // A mouse hovering with no button down is nobody's press; it still moves the hover.
    if (tracked !== null && event.pointerId !== tracked) return;
    const { x, y } = surfacePoint(canvas, event, ratio());
    engine.pointerMove(x, y, surface());
    afterInput();
  });
  const release = (event: PointerEvent) => {
    if (event.pointerId !== tracked) return;
    tracked = null;
    engine.pointerUp();
    afterInput();
  };
  canvas.addEventListener("pointerup", release);
  canvas.addEventListener("pointercancel", release);
  canvas.addEventListener("pointerleave", release);
  // The browser's menu (back, reload) would end the game; the margins around the canvas count too.
  window.addEventListener("contextmenu", (event) => event.preventDefault());
}
