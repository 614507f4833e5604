import { labelOr } from "../../sim/definitions";
import type { JsonRecord } from "../../sim/jsonValues";
import { shown } from "./documentValues";
import type { IssueSite, Place, SiteKind } from "./issue";
import type { SceneScope } from "./SceneScope";

// Every place text of the validator, in one file, so that their wording stays consistent. A place
// names things as the author sees them (a scene's title, an action's label), the id only where
// nothing else names it; the site carries the ids for the studio's jump.

const SEP = "／";

/** `word「name」`: the record's display name, else its id. */
function named(word: string, name: unknown, id: string): string {
  return `${word}「${labelOr(name, id)}」`;
}

function sceneName(scene: SceneScope): string {
  return named("シーン", scene.doc.title, scene.id);
}

export function projectPlace(): Place {
  return { where: "プロジェクト", site: { at: "project" } };
}

export function commonUiPlace(): Place {
  return { where: "共通UI", site: { at: "ui" } };
}

function ownPlace(at: SiteKind, word: string, doc: JsonRecord, index: number): Place {
  const id = shown(doc.id);
  return { where: named(word, doc.label, id), site: { at, id, index } };
}

export function difficultyPlace(doc: JsonRecord, index: number): Place {
  const id = shown(doc.id);
  return { where: named("難易度", doc.label, id), site: { at: "difficulty", id, index } };
}

export const gaugePlace = (doc: JsonRecord, index: number): Place => ownPlace("gauge", "ゲージ", doc, index);
export const statePlace = (doc: JsonRecord, index: number): Place => ownPlace("state", "ステート", doc, index);
export const paramPlace = (doc: JsonRecord, index: number): Place => ownPlace("param", "パラメータ", doc, index);
export const dialogPlace = (doc: JsonRecord, index: number): Place => ownPlace("dialog", "ダイアログ", doc, index);

export function thresholdPlace(gauge: Place, threshold: JsonRecord): Place {
  return { where: `${gauge.where} @${shown(threshold.at)}`, site: gauge.site };
}

export function stageConditionPlace(state: Place, n: number, stage: JsonRecord): Place {
  return { where: `${state.where}${SEP}段階${n}「${shown(stage.label)}」`, site: state.site };
}

export function stageEffectsPlace(state: Place, n: number): Place {
  return { where: `${state.where}${SEP}段階 ${n}`, site: state.site };
}

export function commonWindowPlace(window: JsonRecord, index: number): Place {
  const id = shown(window.id);
  return { where: named("共通ウィンドウ", window.title, id), site: { at: "window", id, sceneId: "", windowId: id, index } };
}

export function sceneWindowPlace(scene: SceneScope, window: JsonRecord, index: number): Place {
  const id = shown(window.id);
  return { where: `${sceneName(scene)}${SEP}${named("ウィンドウ", window.title, id)}`, site: { at: "window", id, sceneId: scene.id, windowId: id, index } };
}

/** A layer, group, button, hotspot or slider of a window or of one of its views; `item` names it in the text. */
export function windowItemPlace(
  window: Place,
  at: SiteKind,
  item: string,
  doc: JsonRecord,
  index: number,
  viewIndex: number | undefined,
): Place {
  const site: IssueSite = { at };
  // Layers have no id; the studio finds them by window, index and view.
  if (at !== "layer") site.id = shown(doc.id);
  site.sceneId = window.site.sceneId;
  site.windowId = window.site.windowId;
  site.index = index;
  if (viewIndex !== undefined) site.viewIndex = viewIndex;
  return { where: `${window.where}${SEP}${item}`, site };
}

export function sceneFieldPlace(scene: SceneScope, field: string): Place {
  return { where: `${sceneName(scene)}${SEP}${field}`, site: { at: "scene", id: scene.id, sceneId: scene.id, index: scene.index } };
}

const SCENE_ENTRY_WORDS = { command: "コマンド", action: "アクション", reaction: "リアクション", dialogue: "会話" };

export function sceneEntryPlace(scene: SceneScope, at: keyof typeof SCENE_ENTRY_WORDS, doc: JsonRecord, index: number): Place {
  const id = shown(doc.id);
  return { where: `${sceneName(scene)}${SEP}${named(SCENE_ENTRY_WORDS[at], doc.label, id)}`, site: { at, id, sceneId: scene.id, index } };
}

export function sceneGaugePlace(scene: SceneScope, id: string, index: number): Place {
  return { where: `${sceneName(scene)}${SEP}ゲージ「${id}」`, site: { at: "gauge", id, sceneId: scene.id, index } };
}

/** Effects inside "delay", "afterDialogue" or "random", and an action's refusal effects, extend their owner's text. */
export function extendedPlace(place: Place, suffix: string): Place {
  return suffix === "" ? place : { where: place.where + suffix, site: place.site };
}
