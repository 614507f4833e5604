import type { SceneDoc } from "../content/types";
import { isRecord } from "./jsonValues";

/**
 * Which speech frame a speaker talks in: the index, as text, of the first of the scene's `serifuFrames`
 * that lists the name, else "0". Reactions speak as the empty name.
 */
export function speechFrameKey(scene: SceneDoc, speaker: string): string {
  const frames = Array.isArray(scene.serifuFrames) ? scene.serifuFrames : [];
  const index = frames.findIndex(
    (frame) => isRecord(frame) && Array.isArray(frame.characters) && frame.characters.includes(speaker),
  );
  return index < 0 ? "0" : String(index);
}
