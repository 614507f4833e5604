import type { ProjectDoc, SceneDoc } from "../../content/types";

/**
 * A game of the suite's own, independent of the loaded one: a level that rises into a stage whose entry
 * starts a conversation, and a button conversation of two lines. Fresh documents on every call.
 */
export function miniProject(): { project: ProjectDoc; scene: SceneDoc } {
  const project: ProjectDoc = {
    formatVersion: "0.1",
    meta: { title: "mini", virtualWidth: 1600, virtualHeight: 900 },
    startScene: "s",
    scenes: ["scenes/s.json"],
    defaultDifficulty: "normal",
    difficulties: [{ id: "normal", label: "normal", gainScale: {} }],
    gauges: [],
    states: [
      {
        id: "lv",
        label: "lv",
        type: "stage",
        initial: 0,
        stages: [{ label: "0" }, { label: "1", onEnter: [{ type: "dialogue", id: "talk_lv1" }] }],
      },
    ],
    flags: [],
  };
  const scene: SceneDoc = {
    id: "s",
    title: "s",
    enabledGauges: [],
    assetScenes: [],
    windows: [],
    actions: [
      { id: "levelup", label: "levelup", effects: [{ type: "stepState", id: "lv", by: 1 }] },
      { id: "talkbtn", label: "talkbtn", effects: [{ type: "dialogue", id: "talk_a" }] },
    ],
    reactions: [],
    dialogues: [
      { id: "talk_a", lines: [{ text: "one", speaker: "主人公" }, { text: "two" }] },
      { id: "talk_lv1", lines: [{ text: "level up!" }] },
    ],
  };
  return { project, scene };
}
