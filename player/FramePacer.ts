/** Frames in a row that drew nothing before the loop slows down: half a second at 60 fps. */
export const STILL_FRAMES = 30;
/** How often a still screen is looked at again: what changes by itself shows this much later at most. */
export const STILL_TICK_MS = 100;

/**
 * Paces the frame loop. While frames draw, every animation frame runs; once the screen has stood still
 * for `STILL_FRAMES` frames the loop looks again only every `STILL_TICK_MS`, so that a still title
 * screen costs next to nothing. Input and resizing wake it at once.
 */
export class FramePacer {
  private still = 0;

  /** After a frame: whether the next one waits `STILL_TICK_MS` instead of coming with the next animation frame. */
  afterFrame(drawn: boolean): "next" | "later" {
    this.still = drawn ? 0 : this.still + 1;
    return this.still >= STILL_FRAMES ? "later" : "next";
  }

  /** Something outside the engine happened (input, resizing): frames come at full pace again. */
  wake(): void {
    this.still = 0;
  }
}
