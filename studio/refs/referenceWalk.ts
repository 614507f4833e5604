import type { ProjectDoc, SceneDoc } from "../../engine/content/types";
import type { ReferenceSite } from "./ReferenceSite";
import { isHolder, records, ReferenceVisitor, type ReferenceVisit } from "./ReferenceVisitor";
import { walkCondition, walkEffects, walkThresholdEffects, walkUiAction } from "./vocabularyRefs";

type Holder = Record<string, unknown>;

/** The owner's kind word and its name in corner brackets; the name is its label, title or name, else its id. */
function ownerLabel(word: string, owner: Holder): string {
  const name = [owner.label, owner.title, owner.name, owner.id].find((value) => typeof value === "string" && value !== "");
  return `${word}「${name ?? ""}」`;
}

function id(owner: Holder): string {
  return typeof owner.id === "string" ? owner.id : "";
}

/** The window itself and then each of its views, with the view index their parts' sites carry. */
function boxesOf(window: Holder): { box: Holder; viewIndex?: number }[] {
  return [{ box: window }, ...records(window.views).map((box, viewIndex) => ({ box, viewIndex }))];
}

function partSite(at: "group" | "layer" | "button" | "hotspot", sceneId: string, windowId: string, index: number, viewIndex?: number): ReferenceSite {
  const site: ReferenceSite = { at, sceneId, windowId, index };
  if (viewIndex !== undefined) site.viewIndex = viewIndex;
  return site;
}

function walkGauges(visitor: ReferenceVisitor, project: Holder): void {
  for (const gauge of records(project.gauges)) {
    visitor.at({ at: "gauge", id: id(gauge) }, ownerLabel("ゲージ", gauge));
    if (isHolder(gauge.onMax) && gauge.onMax.type === "interrupt") visitor.field("reaction", gauge.onMax, "reaction");
    for (const threshold of records(gauge.thresholds)) walkThresholdEffects(visitor, threshold.effects);
  }
}

function walkStates(visitor: ReferenceVisitor, project: Holder): void {
  for (const state of records(project.states)) {
    visitor.at({ at: "state", id: id(state) }, ownerLabel("ステート", state));
    for (const stage of records(state.stages)) {
      walkCondition(visitor, stage.requires);
      walkEffects(visitor, stage.onEnter);
    }
  }
}

function walkCommonUi(visitor: ReferenceVisitor, ui: unknown): void {
  if (!isHolder(ui)) return;
  visitor.at({ at: "ui" }, "共通UI");
  for (const window of records(ui.windows)) {
    walkCondition(visitor, window.visibleWhen);
    for (const { box } of boxesOf(window)) {
      for (const layer of records(box.layers)) {
        visitor.field("state", layer, "boundTo");
        walkCondition(visitor, layer.visibleWhen);
      }
      for (const button of records(box.buttons)) {
        if (isHolder(button.action) && button.action.type === "ui") walkUiAction(visitor, button.action.action);
        walkCondition(visitor, button.visibleWhen);
        walkCondition(visitor, button.enabledWhen);
      }
    }
    for (const slider of records(window.sliders)) visitor.field("param", slider, "param");
  }
  for (const dialog of records(ui.dialogs)) {
    visitor.at({ at: "dialog", id: id(dialog) }, ownerLabel("ダイアログ", dialog));
    for (const control of records(dialog.controls)) {
      if (control.type === "setting") visitor.field("setting", control, "id");
      if (control.type === "button") {
        walkUiAction(visitor, control.action);
        walkCondition(visitor, control.visibleWhen);
      }
    }
  }
}

function walkButtonAction(visitor: ReferenceVisitor, action: unknown): void {
  if (!isHolder(action)) return;
  switch (action.type) {
    case "action":
      visitor.field("action", action, "id");
      return;
    case "toggleAuto":
    case "setAuto":
      visitor.field("action", action, "action");
      return;
    case "viewChange":
      visitor.field("window", action, "window");
      return;
  }
}

function walkSceneWindow(visitor: ReferenceVisitor, sceneId: string, window: Holder): void {
  const windowId = id(window);
  visitor.at({ at: "window", sceneId, windowId }, ownerLabel("ウィンドウ", window));
  walkCondition(visitor, window.visibleWhen);
  for (const { box, viewIndex } of boxesOf(window)) {
    records(box.groups).forEach((group, index) => {
      visitor.at(partSite("group", sceneId, windowId, index, viewIndex), ownerLabel("グループ", group));
      walkCondition(visitor, group.visibleWhen);
    });
    records(box.layers).forEach((layer, index) => {
      visitor.at(partSite("layer", sceneId, windowId, index, viewIndex), ownerLabel("レイヤー", layer));
      walkCondition(visitor, layer.visibleWhen);
      visitor.field("state", layer, "boundTo");
    });
    records(box.buttons).forEach((button, index) => {
      visitor.at(partSite("button", sceneId, windowId, index, viewIndex), ownerLabel("ボタン", button));
      walkCondition(visitor, button.visibleWhen);
      walkCondition(visitor, button.enabledWhen);
      walkButtonAction(visitor, button.action);
    });
    records(box.hotspots).forEach((hotspot, index) => {
      visitor.at(partSite("hotspot", sceneId, windowId, index, viewIndex), ownerLabel("当たり判定", hotspot));
      walkCondition(visitor, hotspot.enabledWhen);
      for (const binding of records(hotspot.bindings)) visitor.field("action", binding, "action");
    });
  }
  records(window.sliders).forEach((slider, index) => {
    visitor.at({ at: "slider", sceneId, windowId, index }, ownerLabel("スライダー", slider));
    walkCondition(visitor, slider.visibleWhen);
    visitor.field("param", slider, "param");
  });
}

function walkScene(visitor: ReferenceVisitor, scene: Holder): void {
  const sceneId = id(scene);
  visitor.at({ at: "scene", sceneId }, ownerLabel("シーン", scene));
  visitor.elements("gauge", scene.enabledGauges);
  visitor.field("window", scene, "serifuWindow");
  visitor.field("audio", scene, "amb");
  walkEffects(visitor, scene.onEnter);
  for (const window of records(scene.windows)) walkSceneWindow(visitor, sceneId, window);
  for (const command of records(scene.commands)) {
    visitor.at({ at: "command", sceneId, id: id(command) }, ownerLabel("コマンド", command));
    walkCondition(visitor, command.unlockWhen);
    walkCondition(visitor, command.toggleWhen);
    visitor.field("action", command, "action");
    visitor.field("action", command, "actionAlt");
  }
  for (const action of records(scene.actions)) {
    visitor.at({ at: "action", sceneId, id: id(action) }, ownerLabel("アクション", action));
    walkCondition(visitor, action.requires);
    visitor.field("action", action, "forwardTo");
    visitor.field("flag", action.firstTime, "flag");
    visitor.field("reaction", action.firstTime, "reaction");
    walkEffects(visitor, action.effects);
    walkEffects(visitor, action.onRefused);
  }
  for (const reaction of records(scene.reactions)) {
    visitor.at({ at: "reaction", sceneId, id: id(reaction) }, ownerLabel("リアクション", reaction));
    if (isHolder(reaction.se)) visitor.elements("audio", reaction.se.pick);
  }
}

/**
 * Visits every id reference of the project and of `scenes`, in a fixed order: the project's own fields,
 * gauges, states, the common UI and its dialogs, then each scene with its windows, commands, actions and
 * reactions. Each reference comes with the site that holds it and that site's label.
 */
export function walkReferences(project: ProjectDoc, scenes: readonly SceneDoc[], visit: ReferenceVisit): void {
  const visitor = new ReferenceVisitor(visit);
  const projectRecord = project as unknown as Holder;
  visitor.at({ at: "project" }, "プロジェクト");
  visitor.field("difficulty", projectRecord, "defaultDifficulty");
  visitor.field("scene", projectRecord, "startScene");
  walkGauges(visitor, projectRecord);
  walkStates(visitor, projectRecord);
  walkCommonUi(visitor, projectRecord.ui);
  for (const scene of records(scenes)) walkScene(visitor, scene);
}
