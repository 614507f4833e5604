import type { Effect } from "../../engine/content/types";
import type { StudioStore } from "../store/StudioStore";

/** What an effect becomes when its type is switched: the type's keys, with ids taken from the first entries. */
export function effectTemplate(type: string, store: StudioStore): Effect {
  const { project, scene, scenes } = store;
  const firstGauge = project.gauges[0]?.id ?? "";
  const firstState = project.states[0]?.id ?? "";
  switch (type) {
    case "gauge":
      return { type, id: firstGauge, add: 1, scaleByDifficulty: true };
    case "setState":
      return { type, id: firstState, value: 1 };
    case "stepState":
      return { type, id: firstState, by: 1 };
    case "toggleState":
      return { type, id: firstState, a: 0, b: 1 };
    case "talk":
      return { type, ids: [], advance: "auto" };
    case "setFlag":
      return { type, id: project.flags[0]?.id ?? "", value: true };
    case "reaction":
      return { type, id: scene?.reactions[0]?.id ?? "" };
    case "dialogue":
      return { type, id: scene?.dialogues[0]?.id ?? "" };
    case "random":
      return { type, chance: 1, effects: [] };
    case "delay":
      return { type, ms: 500, effects: [] };
    case "afterDialogue":
      return { type, effects: [] };
    case "gotoScene":
      return { type, id: (scenes.find((other) => other !== scene) ?? scenes[0])?.id ?? "" };
    case "setDifficulty": {
      const chosen = project.difficulties.find((difficulty) => difficulty.id === project.defaultDifficulty) ?? project.difficulties[0];
      return { type, id: chosen?.id ?? "" };
    }
    case "speedStep":
      return { type, delta: 0.25 };
    default:
      return { type: "setHand", contact: "active" };
  }
}
