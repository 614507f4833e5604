import { describe, expect, it } from "vitest";

import type { ProjectDoc, SceneDoc, WindowDoc } from "../types";
import { walkReferences } from "./referenceWalk";
import type { Reference } from "./ReferenceVisitor";

// Every place of the documents that holds an id holds one here, as "ref_" + its kind + "_" + a tag.
// Strings that only look like ids (button ids, assets, track names, view ids, labels) do not start so.

function everyReferenceProject(): ProjectDoc {
  return {
    meta: { title: "t", virtualWidth: 100, virtualHeight: 100 },
    startScene: "ref_scene_start",
    scenes: ["scenes/s.json"],
    defaultDifficulty: "ref_difficulty_default",
    difficulties: [{ id: "normal", label: "n", gainScale: { g: 1 } }],
    uiClickSe: "ref_audio_click",
    trialEndTrigger: { flag: "ref_flag_trial", scene: "ref_scene_trial" },
    gauges: [
      {
        id: "g",
        label: "水",
        min: 0,
        max: 1,
        initial: 0,
        levelMode: "perLevel",
        levelState: "ref_state_level",
        levelGates: ["ref_flag_gate"],
        visibleWhen: { op: "flag", id: "ref_flag_gaugeVisible", value: true },
        onMax: { type: "interrupt", reaction: "ref_reaction_onMax" },
        thresholds: [
          {
            at: 1,
            effects: [
              { type: "setState", id: "ref_state_th", value: 1 },
              { type: "setFlag", id: "ref_flag_th", value: true },
              { type: "freezeGauge", id: "ref_gauge_freeze" },
              { type: "disableInterrupt", id: "ref_gauge_disable" },
              { type: "reaction", id: "ref_reaction_th" },
              { type: "dialogue", id: "ref_dialogue_th" },
              { type: "showWindow", window: "ref_window_show" },
              { type: "enableButton", window: "ref_window_enable", button: "btn_x" },
            ],
          },
        ],
      },
      // Not an interrupt: its reaction is never played.
      { id: "g2", label: "g2", min: 0, max: 1, initial: 0, onMax: { type: "unlockOnly", reaction: "not_played" } },
    ],
    states: [
      {
        id: "st",
        label: "s",
        initial: 0,
        stages: [
          {
            label: "a",
            requires: {
              op: "and",
              of: [
                { op: "or", of: [{ op: "gauge", id: "ref_gauge_cond", cmp: ">", value: 0 }, { op: "setting", id: "ref_setting_cond", cmp: ">", value: 0 }] },
                { op: "not", of: { op: "state", id: "ref_state_cond", cmp: "==", value: 0 } },
                { op: "param", name: "ref_param_cond", cmp: ">", value: 0 },
                { op: "difficulty", id: "ref_difficulty_cond" },
              ],
            },
            onEnter: [{ type: "setDifficulty", id: "ref_difficulty_effect" }],
          },
        ],
      },
    ],
    flags: [],
    ui: {
      confirmPopup: "ref_window_confirmPopup",
      windows: [
        {
          id: "common",
          title: "c",
          rect: { x: 0, y: 0, w: 1, h: 1 },
          canvas: { w: 1, h: 1 },
          visibleWhen: { op: "flag", id: "ref_flag_commonVisible", value: true },
          layers: [{ name: "l", variants: ["a/b"], x: 0, y: 0, boundTo: "ref_state_commonLayer" }],
          buttons: [
            { id: "b1", label: "b", rect: { x: 0, y: 0, w: 1, h: 1 }, action: { type: "ui", action: { type: "openPopup", id: "ref_window_popup", view: "v1" } } },
            { id: "b2", label: "b", rect: { x: 0, y: 0, w: 1, h: 1 }, action: { type: "ui", action: { type: "toggleSetting", id: "ref_setting_toggle" } } },
          ],
          sliders: [{ id: "sl", rect: { x: 0, y: 0, w: 1, h: 1 }, min: 0, max: 1, initial: 0, param: "ref_param_commonSlider" }],
        },
      ],
      dialogs: [
        {
          id: "dlg",
          title: "設定",
          width: 1,
          controls: [
            { type: "setting", id: "ref_setting_control" },
            { type: "button", label: "b", action: { type: "setDifficulty", id: "ref_difficulty_ui" }, visibleWhen: { op: "flag", id: "ref_flag_control", value: true } },
          ],
        },
      ],
    },
  };
}

function everyReferenceScene(): SceneDoc {
  const box: Pick<WindowDoc, "groups" | "layers" | "buttons" | "hotspots"> = {
    groups: [{ id: "grp", name: "g", x: 0, y: 0, visibleWhen: { op: "flag", id: "ref_flag_group", value: true } }],
    layers: [
      { name: "l", variants: [], x: 0, y: 0, boundTo: "ref_state_layer", visibleWhen: { op: "flag", id: "ref_flag_layer", value: true }, text: { value: "{}", state: "ref_state_text" } },
    ],
    buttons: [
      {
        id: "b1",
        label: "b",
        rect: { x: 0, y: 0, w: 1, h: 1 },
        se: "ref_audio_button",
        toggleWhen: { op: "flag", id: "ref_flag_toggleWhen", value: true },
        visibleWhen: { op: "flag", id: "ref_flag_buttonVisible", value: true },
        enabledWhen: { op: "flag", id: "ref_flag_buttonEnabled", value: true },
        action: { type: "toggleAuto", track: "track", action: "ref_action_toggleAuto", flag: "ref_flag_toggleAuto" },
      },
      { id: "b2", label: "b", rect: { x: 0, y: 0, w: 1, h: 1 }, action: { type: "action", id: "ref_action_button" } },
      { id: "b3", label: "b", rect: { x: 0, y: 0, w: 1, h: 1 }, action: { type: "setAuto", on: true, action: "ref_action_setAuto", flag: "ref_flag_setAuto" } },
      { id: "b4", label: "b", rect: { x: 0, y: 0, w: 1, h: 1 }, action: { type: "autoSpeedStep", cooldownFlag: "ref_flag_cooldown" } },
      { id: "b5", label: "b", rect: { x: 0, y: 0, w: 1, h: 1 }, action: { type: "viewChange", window: "ref_window_viewChange" } },
      { id: "b6", label: "b", rect: { x: 0, y: 0, w: 1, h: 1 }, action: { type: "ui", action: { type: "openDialog", id: "ref_dialog_open" } } },
      {
        id: "b7",
        label: "b",
        rect: { x: 0, y: 0, w: 1, h: 1 },
        action: {
          type: "ui",
          action: {
            type: "gotoScene",
            id: "ref_scene_goto",
            set: [
              { id: "ref_flag_preset", value: true },
              { id: "ref_state_preset", value: 2 },
            ],
            grant: [{ id: "ref_gauge_grant", amount: 1 }],
          },
        },
      },
    ],
    hotspots: [
      {
        id: "hs",
        label: "h",
        shape: { type: "circle", cx: 0, cy: 0, r: 1 },
        enabledWhen: { op: "flag", id: "ref_flag_hotspot", value: true },
        bindings: [{ input: "tap", action: "ref_action_binding", when: { op: "flag", id: "ref_flag_binding", value: true } }],
      },
    ],
  };
  return {
    id: "s",
    title: "シーン",
    enabledGauges: ["ref_gauge_enabled"],
    assetScenes: ["grp"],
    amb: "ref_audio_amb",
    serifuWindow: "ref_window_serifu",
    vaporSuppressWhen: { op: "flag", id: "ref_flag_vapor", value: true },
    dialogueEndSet: [
      { id: "ref_state_endSet", value: 0 },
      { id: "ref_state_endSetTarget", fromState: "ref_state_endSetSource" },
    ],
    idleReset: { bands: [{ kind: "touch", when: { op: "flag", id: "ref_flag_band", value: true }, set: [{ id: "ref_state_band", value: 0 }] }] },
    serifuFrames: [
      {
        window: "ref_window_frame",
        overBlack: { window: "ref_window_overBlack" },
        vapor: {
          pools: [
            {
              when: { op: "flag", id: "ref_flag_pool", value: true },
              lines: [{ serifu: "ref_dialogue_remark", when: { op: "flag", id: "ref_flag_remark", value: true } }],
              faceParts: [{ state: "ref_state_facePart", options: [0] }],
            },
          ],
        },
      },
    ],
    onEnter: [
      {
        type: "random",
        chance: 1,
        when: { op: "flag", id: "ref_flag_random", value: true },
        effects: [
          { type: "delay", ms: 1, effects: [{ type: "afterDialogue", effects: [{ type: "gauge", id: "ref_gauge_effect", add: 1 }] }] },
          { type: "faceRoll", bands: [{ when: { op: "flag", id: "ref_flag_faceRoll", value: true }, parts: [{ state: "ref_state_faceRoll", options: [0] }] }] },
        ],
      },
      { type: "talk", ids: ["ref_dialogue_talk"] },
      { type: "say", id: "ref_dialogue_say" },
      { type: "gotoScene", id: "ref_scene_effect" },
      { type: "auto", on: true, action: "ref_action_auto", flag: "ref_flag_auto", window: "ref_window_auto" },
      { type: "speedStep", cooldownFlag: "ref_flag_speedStep", window: "ref_window_speedStep" },
      { type: "undim", ids: ["b1"] },
      { type: "stepState", id: "ref_state_step", by: 1 },
      { type: "toggleFlag", id: "ref_flag_toggle" },
    ],
    windows: [
      {
        id: "w",
        title: "w",
        rect: { x: 0, y: 0, w: 1, h: 1 },
        canvas: { w: 1, h: 1 },
        visibleWhen: { op: "flag", id: "ref_flag_window", value: true },
        ...box,
        views: [{ id: "v1", title: "v", layers: [{ name: "vl", variants: [], x: 0, y: 0, boundTo: "ref_state_viewLayer" }] }],
        sliders: [
          {
            id: "sl",
            rect: { x: 0, y: 0, w: 1, h: 1 },
            min: 0,
            max: 1,
            initial: 0,
            param: "ref_param_slider",
            visibleWhen: { op: "flag", id: "ref_flag_slider", value: true },
            lockWhen: { op: "flag", id: "ref_flag_sliderLock", value: true },
          },
        ],
      },
    ],
    commands: [
      {
        id: "cmd",
        label: "c",
        action: "ref_action_command",
        actionAlt: "ref_action_commandAlt",
        unlockWhen: { op: "flag", id: "ref_flag_unlock", value: true },
        toggleWhen: { op: "flag", id: "ref_flag_commandToggle", value: true },
      },
    ],
    actions: [
      {
        id: "act",
        label: "触る",
        track: "track",
        requires: { op: "flag", id: "ref_flag_requires", value: true },
        forwardTo: "ref_action_forward",
        firstTime: { flag: "ref_flag_firstTime", reaction: "ref_reaction_firstTime" },
        effects: [{ type: "reaction", id: "ref_reaction_effect" }],
        onRefused: [{ type: "dialogue", id: "ref_dialogue_refused" }],
      },
    ],
    reactions: [{ id: "r", se: { pick: ["ref_audio_pick"] } }],
    dialogues: [
      {
        id: "talk",
        label: "あいさつ",
        lines: [
          {
            text: "やあ",
            se: "ref_audio_line",
            seAfter: "ref_audio_after",
            set: [{ id: "ref_state_lineSet", value: 1 }],
            setAfter: [{ id: "ref_flag_lineSetAfter", value: false }],
            effectsAfter: [{ type: "toggleState", id: "ref_state_effectsAfter", a: 0, b: 1 }],
          },
        ],
      },
    ],
  };
}

function collect(project: ProjectDoc, scenes: SceneDoc[]): Reference[] {
  const found: Reference[] = [];
  walkReferences(project, scenes, (reference) => found.push(reference));
  return found;
}

function markedStrings(value: unknown): string[] {
  return (JSON.stringify(value).match(/"ref_[^"]*"/g) ?? []).map((text) => JSON.parse(text) as string);
}

describe("the reference walk", () => {
  it("reports every id-holding place once, with its kind, and nothing else", () => {
    const project = everyReferenceProject();
    const scenes = [everyReferenceScene()];
    const found = collect(project, scenes);
    const expected = markedStrings([project, scenes]).map((value) => [value.split("_")[1], value]);
    expect(found.map((reference) => [reference.kind, reference.value]).sort()).toEqual(expected.sort());
  });

  it("rewrites each place in the documents through its setter", () => {
    const project = everyReferenceProject();
    const scenes = [everyReferenceScene()];
    for (const reference of collect(project, scenes)) reference.set(reference.value.replace("ref_", "new_"));
    expect(markedStrings([project, scenes])).toEqual([]);
    expect(collect(project, scenes).every((reference) => reference.value.startsWith("new_"))).toBe(true);
  });

  it("names the owner of the newer places", () => {
    const found = collect(everyReferenceProject(), [everyReferenceScene()]);
    const siteOf = (value: string) => found.find((reference) => reference.value === value);
    expect([siteOf("ref_reaction_th"), siteOf("ref_audio_line"), siteOf("ref_window_frame"), siteOf("ref_flag_binding")].map((reference) => [reference?.site, reference?.label])).toEqual([
      [{ at: "gauge", id: "g" }, "ゲージ「水」"],
      [{ at: "dialogue", sceneId: "s", id: "talk" }, "会話「あいさつ」"],
      [{ at: "scene", sceneId: "s" }, "シーン「シーン」"],
      [{ at: "hotspot", sceneId: "s", windowId: "w", index: 0 }, "当たり判定「h」"],
    ]);
  });
});
