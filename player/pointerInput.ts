import type { Size } from "../engine/content/types";
import type { Engine } from "../engine/runtime/Engine";

/** Page pointer positions in surface pixels, `ratio` of them per page pixel. */
function surfacePoint(canvas: HTMLCanvasElement, event: PointerEvent, ratio: number): { x: number; y: number } {
  const box = canvas.getBoundingClientRect();
  return { x: (event.clientX - box.left) * ratio, y: (event.clientY - box.top) * ratio };
}

/**
 * Forwards presses, moves and releases on the canvas to the engine. A pointer that leaves the canvas
 * counts as released, so that no gesture stays pressed; the context menu never opens over the game.
 * `ratio` is the surface's pixels per page pixel.
 */
export function bindPointerInput(
  canvas: HTMLCanvasElement,
  engine: Engine,
  surface: () => Size,
  afterInput: () => void,
  ratio: () => number = () => window.devicePixelRatio || 1,
): void {
  canvas.addEventListener("pointerdown", (event) => {
    canvas.setPointerCapture(event.pointerId);
    const { x, y } = surfacePoint(canvas, event, ratio());
    engine.pointerDown(x, y, surface());
    afterInput();
  });
  canvas.addEventListener("pointermove", (event) => {
    const { x, y } = surfacePoint(canvas, event, ratio());
    engine.pointerMove(x, y, surface());
    afterInput();
  });
  canvas.addEventListener("pointerup", () => {
    engine.pointerUp();
    afterInput();
  });
  canvas.addEventListener("pointerleave", () => engine.pointerUp());
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());
}
