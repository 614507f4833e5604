import type { ProjectDoc, SceneDoc } from "../content/types";
import { isFiniteNumber } from "../sim/jsonValues";

/**
 * The full-screen black veil of scene changes and quitting. `idle`: clear (black only for a moment before
 * an entry over black); `out`: rising to black; `hold`: black while the entry's dialogue plays over it;
 * `in`: falling to clear.
 */
export type FadePhase = "idle" | "in" | "out" | "hold";

export interface BlackFade {
  fadeAlpha: number;
  fadePhase: FadePhase;
  fadeInMs: number;
  fadeOutMs: number;
}

/** A scene's transition time: its own, else the project's, else none. */
export function fadeMsFor(project: ProjectDoc, scene: SceneDoc): number {
  if (isFiniteNumber(scene.transitionMs)) return scene.transitionMs;
  if (isFiniteNumber(project.transitionMs)) return project.transitionMs;
  return 0;
}

/** Steps of dt / duration add up to 1 only within rounding; the ends must be reached exactly. */
const SNAP = 1e-9;

function snapped(alpha: number): number {
  if (alpha >= 1 - SNAP) return 1;
  if (alpha <= SNAP) return 0;
  return alpha;
}

/** One frame of the veil. `dialogueActive` keeps a held black screen black. */
export function advanceFade(fade: BlackFade, dtMs: number, playing: boolean, dialogueActive: boolean): void {
  if (!playing) {
    fade.fadeAlpha = 0;
    fade.fadePhase = "idle";
    return;
  }
  switch (fade.fadePhase) {
    case "hold":
      fade.fadeAlpha = 1;
      if (dialogueActive) return;
      if (fade.fadeInMs > 0) {
        fade.fadePhase = "in";
      } else {
        fade.fadeAlpha = 0;
        fade.fadePhase = "idle";
      }
      return;
    case "out":
      if (fade.fadeOutMs > 0) fade.fadeAlpha = snapped(fade.fadeAlpha + dtMs / fade.fadeOutMs);
      return;
    case "in":
      if (fade.fadeInMs <= 0) return;
      fade.fadeAlpha = snapped(fade.fadeAlpha - dtMs / fade.fadeInMs);
      if (fade.fadeAlpha === 0) fade.fadePhase = "idle";
      return;
    case "idle":
      return;
  }
}
