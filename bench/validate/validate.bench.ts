// Content validation benchmark: validates a generated large project and prints the time as a ratio to
// JSON.parse of the same documents' text, measured in the same process, so the ratio travels between
// machines. Per scene: 10 windows × 40 layers with variants, 300 actions, 100 dialogues; 40 scenes.
// Run: node bench/run.mjs bench/validate/validate.bench.ts

import type { ActionDoc, DialogueDoc, LoadedProject, ManifestRecord, ProjectDoc, SceneDoc, WindowDoc } from "../../engine/content/types";
import { PictureIndex } from "../../engine/content/validation/PictureIndex";
import { validate } from "../../engine/content/validation/validate";

const SCENES = 40;
const WINDOWS = 10;
const LAYERS = 40;
const VARIANTS = 3;
const ACTIONS = 300;
const DIALOGUES = 100;
const LINES = 4;
const GAUGES = 20;
const PICTURES_PER_SCENE = 60;
const ROUNDS = 15;

const sceneId = (s: number) => `scene_${s}`;
const pictureId = (s: number, p: number) => `${sceneId(s)}/pic_${p % PICTURES_PER_SCENE}`;

function generatedProject(): ProjectDoc {
  const gauges = Array.from({ length: GAUGES }, (_, g) => ({
    id: `g${g}`,
    label: `ゲージ${g}`,
    min: 0,
    max: 100,
    initial: 50,
    decay: [{ whenHand: "none" as const, perSecond: -1 }],
    thresholds: [30, 60, 90].map((at) => ({ at, label: `${at}`, effects: [{ type: "setFlag", id: `f${g % 30}`, value: true }] })),
  }));
  return {
    formatVersion: "0.1",
    meta: { title: "bench", virtualWidth: 1920, virtualHeight: 1080 },
    startScene: sceneId(0),
    scenes: Array.from({ length: SCENES }, (_, s) => `scenes/${sceneId(s)}.json`),
    defaultDifficulty: "normal",
    difficulties: [{ id: "normal", label: "ふつう", gainScale: Object.fromEntries(gauges.map((gauge) => [gauge.id, 1])) }],
    gauges,
    states: Array.from({ length: 10 }, (_, i) => ({
      id: `st${i}`,
      label: `ステート${i}`,
      type: "stage" as const,
      initial: 0,
      stages: Array.from({ length: VARIANTS }, (_, n) => ({ label: `段${n}`, requires: { op: "gauge", id: `g${n}`, cmp: ">=", value: n * 30 } })),
    })),
    flags: Array.from({ length: 30 }, (_, i) => ({ id: `f${i}`, label: `フラグ${i}` })),
    params: [{ id: "speed", label: "速さ", min: 0, max: 2, initial: 1 }],
    settings: [{ id: "showGuide", label: "ガイド", type: "toggle", initial: 1 }],
    audio: Array.from({ length: 20 }, (_, i) => ({ id: `se_${i}`, category: "se" as const, src: `audio/se/${i}.wav` })),
    ui: {
      windows: [{ id: "win_menu", title: "メニュー", rect: { x: 0, y: 0, w: 1, h: 0.1 }, canvas: { w: 100, h: 10 }, layers: [] }],
      dialogs: [
        {
          id: "dlg_config",
          title: "設定",
          width: 0.42,
          controls: [
            { type: "volume", label: "音量", category: "master" },
            { type: "setting", id: "showGuide" },
            { type: "difficulty", label: "難易度" },
            ...Array.from({ length: SCENES }, (_, s) => ({ type: "button" as const, label: `${s}`, action: { type: "gotoScene" as const, id: sceneId(s) } })),
          ],
        },
      ],
    },
  };
}

function generatedWindow(s: number, w: number): WindowDoc {
  return {
    id: `w${w}`,
    title: `窓${w}`,
    rect: { x: 0, y: 0, w: 1, h: 1 },
    canvas: { w: 800, h: 600 },
    visibleWhen: { op: "flag", id: `f${w}`, value: true },
    layers: Array.from({ length: LAYERS }, (_, l) => ({
      name: `layer_${l}`,
      boundTo: `st${l % 10}`,
      variants: Array.from({ length: VARIANTS }, (_, v) => (v === 1 ? { id: pictureId(s, l + v), x: 4, y: 0 } : pictureId(s, l + v))),
      x: l * 10,
      y: l * 5,
      visibleWhen: l % 4 === 0 ? { op: "and", of: [{ op: "gauge", id: `g${l % GAUGES}`, cmp: ">", value: 10 }, { op: "state", id: "st1", cmp: ">=", value: 1 }] } : undefined,
    })),
    // Each window's buttons and bindings call 30 actions of their own, so that every action is called.
    buttons: Array.from({ length: 10 }, (_, b) => ({
      id: `btn_${b}`,
      label: `ボタン${b}`,
      rect: { x: b * 50, y: 500, w: 40, h: 30 },
      action: { type: "action" as const, id: `act_${(w * 30 + b) % ACTIONS}` },
      enabledWhen: { op: "gauge", id: "g0", cmp: "<", value: 90 },
    })),
    hotspots: Array.from({ length: 10 }, (_, h) => ({
      id: `hs_${h}`,
      label: `判定${h}`,
      shape: { type: "rect" as const, x: h * 60, y: 0, w: 50, h: 50 },
      enabledWhen: { op: "and", of: [{ op: "gauge", id: "g1", cmp: ">=", value: 10 }, { op: "gauge", id: "g1", cmp: "<", value: 95 }] },
      bindings: [
        { input: "tap" as const, action: `act_${(w * 30 + 10 + h) % ACTIONS}` },
        { input: "stroke" as const, axis: "x" as const, distance: 40, action: `act_${(w * 30 + 20 + h) % ACTIONS}` },
      ],
    })),
  };
}

function generatedScene(s: number): SceneDoc {
  const actions: ActionDoc[] = Array.from({ length: ACTIONS }, (_, a) => ({
    id: `act_${a}`,
    label: `操作${a}`,
    requires: { op: "and", of: [{ op: "gauge", id: `g${a % GAUGES}`, cmp: ">=", value: 10 }, { op: "flag", id: `f${a % 30}`, value: false }] },
    onRefused: [{ type: "reaction", id: `r_${a % 50}` }],
    effects: [
      { type: "gauge", id: `g${a % GAUGES}`, add: 2, scaleByDifficulty: true },
      { type: "setState", id: `st${a % 10}`, value: 1 },
      { type: "random", chance: 0.3, when: { op: "param", name: "hand", cmp: "==", value: "active" }, effects: [{ type: "reaction", id: `r_${a % 50}` }] },
      { type: "delay", ms: 500, effects: [{ type: "dialogue", id: `d_${a % DIALOGUES}` }] },
    ],
  }));
  const dialogues: DialogueDoc[] = Array.from({ length: DIALOGUES }, (_, d) => ({
    id: `d_${d}`,
    lines: Array.from({ length: LINES }, (_, l) => ({ text: `セリフ ${d}-${l}`, speaker: "師匠", face: l % 3, se: `se_${l}` })),
  }));
  return {
    id: sceneId(s),
    title: `シーン${s}`,
    enabledGauges: Array.from({ length: GAUGES }, (_, g) => `g${g}`),
    assetScenes: [sceneId(s)],
    background: { image: pictureId(s, 0) },
    windows: Array.from({ length: WINDOWS }, (_, w) => generatedWindow(s, w)),
    actions,
    reactions: Array.from({ length: 50 }, (_, r) => ({ id: `r_${r}`, se: { pick: [`se_${r % 20}`, `se_${(r + 1) % 20}`] } })),
    dialogues,
    onEnter: [{ type: "talk", ids: ["d_0", "d_1"] }],
  };
}

function generatedManifest(): ManifestRecord[] {
  const records: ManifestRecord[] = [];
  for (let s = 0; s < SCENES; s++) {
    for (let p = 0; p < PICTURES_PER_SCENE; p++) {
      const id = pictureId(s, p);
      records.push({ id, scene: sceneId(s), name: `pic_${p}`, src: `assets/${id}.png`, w: 64, h: 64 });
    }
  }
  return records;
}

function timed(work: () => unknown): number {
  const start = performance.now();
  work();
  return performance.now() - start;
}

function bestOf(rounds: number, work: () => unknown): number {
  let best = Infinity;
  for (let round = 0; round < rounds; round++) best = Math.min(best, timed(work));
  return best;
}

const projectText = JSON.stringify(generatedProject(), null, 2);
const sceneTexts = Array.from({ length: SCENES }, (_, s) => JSON.stringify(generatedScene(s), null, 2));
const manifestText = JSON.stringify(generatedManifest(), null, 2);
const megabytes = (projectText.length + manifestText.length + sceneTexts.reduce((sum, text) => sum + text.length, 0)) / 1e6;

const parseAll = () => ({
  loaded: { project: JSON.parse(projectText) as ProjectDoc, scenes: sceneTexts.map((text) => JSON.parse(text) as SceneDoc) },
  manifest: JSON.parse(manifestText) as ManifestRecord[],
});
const { loaded, manifest } = parseAll();
const validateAll = (documents: LoadedProject) => validate(documents, new PictureIndex(manifest));

const parseMs = bestOf(ROUNDS, parseAll);
const validateMs = bestOf(ROUNDS, () => validateAll(loaded));
const issues = validateAll(loaded);

console.log(
  `validate: ${SCENES} scenes × ${WINDOWS} windows × ${LAYERS} layers (${VARIANTS} variants), ` +
    `${ACTIONS} actions and ${DIALOGUES} dialogues per scene; ${megabytes.toFixed(1)} MB of JSON; best of ${ROUNDS}`,
);
console.log(`validate: ${(validateMs / parseMs).toFixed(2)} × JSON.parse (${validateMs.toFixed(1)} ms vs ${parseMs.toFixed(1)} ms); ${issues.length} issues`);
