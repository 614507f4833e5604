import type { ProjectDoc, SceneDoc, Speaker, SpeechFrame } from "../../content/types";
import { isRecord, numberOr } from "../../sim/jsonValues";
import { listOf } from "../layout/documentValues";

/** How a bubble's text looks: size in style pixels, fill and outline colours. */
export interface SpeakerLook {
  size: number;
  color: string;
  stroke: string;
}

/** Text and outline colours that replace every other speech look, as over the black screen. */
export interface SpeechColours {
  color: string;
  stroke: string;
}

const DEFAULT_SIZE = 16;
const DEFAULT_COLOR = "#20272b";
const DEFAULT_STROKE = "rgba(255,255,255,0.96)";

const text = (value: unknown) => (typeof value === "string" ? value : undefined);

/** The first of the project's characters that the frame names. */
export function speakerOf(project: ProjectDoc, frame: SpeechFrame): Speaker | undefined {
  const names = listOf(frame.characters);
  return listOf(project.characters).find((character) => isRecord(character) && names.includes(character.name));
}

/** The speaker's own look, else the scene's, else the project's; `override` wins over all of them. */
export function speakerLook(project: ProjectDoc, scene: SceneDoc, frame: SpeechFrame, override?: SpeechColours): SpeakerLook {
  const speaker = speakerOf(project, frame);
  return {
    size: numberOr(speaker?.size, numberOr(project.serifuSize, DEFAULT_SIZE)),
    color: override?.color ?? text(speaker?.color) ?? text(scene.serifuColor) ?? text(project.serifuColor) ?? DEFAULT_COLOR,
    stroke: override?.stroke ?? text(speaker?.stroke) ?? text(scene.serifuStroke) ?? text(project.serifuStroke) ?? DEFAULT_STROKE,
  };
}
