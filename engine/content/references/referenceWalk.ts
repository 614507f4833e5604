import type { ProjectDoc, SceneDoc } from "../types";
import { recordOf } from "./fieldRules";
import {
  actionFields,
  buttonFields,
  commandFields,
  dialogFields,
  dialogueFields,
  gaugeFields,
  groupFields,
  hotspotFields,
  layerFields,
  projectFields,
  reactionFields,
  sceneFields,
  sliderFields,
  stateFields,
  uiFields,
  viewFields,
  windowFields,
} from "./documentFields";
import type { ReferenceSite } from "./ReferenceSite";
import { isHolder, records, ReferenceVisitor, type ReferenceVisit, type Walker } from "./ReferenceVisitor";

type Holder = Record<string, unknown>;

const walkProjectFields = recordOf(projectFields);
const walkGauge = recordOf(gaugeFields);
const walkState = recordOf(stateFields);
const walkUiFields = recordOf(uiFields);
const walkDialog = recordOf(dialogFields);
const walkSceneFields = recordOf(sceneFields);
const walkWindowFields = recordOf(windowFields);
const walkViewFields = recordOf(viewFields);
const walkLayer = recordOf(layerFields);
const walkGroup = recordOf(groupFields);
const walkHotspot = recordOf(hotspotFields);
const walkButton = recordOf(buttonFields);
const walkSlider = recordOf(sliderFields);
const walkCommand = recordOf(commandFields);
const walkAction = recordOf(actionFields);
const walkReaction = recordOf(reactionFields);
const walkDialogue = recordOf(dialogueFields);

function id(owner: Holder): string {
  return typeof owner.id === "string" ? owner.id : "";
}

/** The window itself and then each of its views, with the view index their parts' sites carry. */
function boxesOf(window: Holder): { box: Holder; walk: Walker; viewIndex?: number }[] {
  return [{ box: window, walk: walkWindowFields }, ...records(window.views).map((box, viewIndex) => ({ box, walk: walkViewFields, viewIndex }))];
}

type PartAt = "group" | "layer" | "button" | "hotspot";

const parts: { key: string; at: PartAt; word: string; walk: Walker }[] = [
  { key: "groups", at: "group", word: "グループ", walk: walkGroup },
  { key: "layers", at: "layer", word: "レイヤー", walk: walkLayer },
  { key: "buttons", at: "button", word: "ボタン", walk: walkButton },
  { key: "hotspots", at: "hotspot", word: "当たり判定", walk: walkHotspot },
];

/**
 * A window's references: the window's own keys, then each box's parts, then its sliders. Parts of a scene
 * window get sites of their own; a common window's stay under the common UI's site.
 */
function walkWindow(visitor: ReferenceVisitor, window: Holder, sceneId: string | undefined): void {
  const windowId = id(window);
  if (sceneId !== undefined) visitor.at({ at: "window", sceneId, windowId }, { word: "ウィンドウ", owner: window });
  for (const { box, walk, viewIndex } of boxesOf(window)) {
    walk(visitor, box);
    for (const part of parts) {
      records(box[part.key]).forEach((record, index) => {
        if (sceneId !== undefined) {
          const site: ReferenceSite = { at: part.at, sceneId, windowId, index };
          if (viewIndex !== undefined) site.viewIndex = viewIndex;
          visitor.at(site, { word: part.word, owner: record });
        }
        part.walk(visitor, record);
      });
    }
  }
  records(window.sliders).forEach((slider, index) => {
    if (sceneId !== undefined) visitor.at({ at: "slider", sceneId, windowId, index }, { word: "スライダー", owner: slider });
    walkSlider(visitor, slider);
  });
}

function walkScene(visitor: ReferenceVisitor, scene: Holder): void {
  const sceneId = id(scene);
  visitor.at({ at: "scene", sceneId }, { word: "シーン", owner: scene });
  walkSceneFields(visitor, scene);
  for (const window of records(scene.windows)) walkWindow(visitor, window, sceneId);
  const owned: { list: unknown; at: "command" | "action" | "reaction" | "dialogue"; word: string; walk: Walker }[] = [
    { list: scene.commands, at: "command", word: "コマンド", walk: walkCommand },
    { list: scene.actions, at: "action", word: "アクション", walk: walkAction },
    { list: scene.reactions, at: "reaction", word: "リアクション", walk: walkReaction },
    { list: scene.dialogues, at: "dialogue", word: "会話", walk: walkDialogue },
  ];
  for (const { list, at, word, walk } of owned) {
    for (const record of records(list)) {
      visitor.at({ at, sceneId, id: id(record) }, { word: word, owner: record });
      walk(visitor, record);
    }
  }
}

/**
 * Visits every id reference of the project and of `scenes`, in a fixed order: the project's own keys,
 * gauges, states, the common UI and its dialogs, then each scene with its windows, commands, actions,
 * reactions and dialogues. Each reference comes with the site that holds it and that site's label. What
 * each key of the documents holds is given by the tables of `documentFields`.
 */
export function walkReferences(project: ProjectDoc, scenes: readonly SceneDoc[], visit: ReferenceVisit): void {
  const visitor = new ReferenceVisitor(visit);
  const projectRecord = project as unknown as Holder;
  visitor.at({ at: "project" }, "プロジェクト");
  walkProjectFields(visitor, projectRecord);
  for (const gauge of records(projectRecord.gauges)) {
    visitor.at({ at: "gauge", id: id(gauge) }, { word: "ゲージ", owner: gauge });
    walkGauge(visitor, gauge);
  }
  for (const state of records(projectRecord.states)) {
    visitor.at({ at: "state", id: id(state) }, { word: "ステート", owner: state });
    walkState(visitor, state);
  }
  const uiRecord = projectRecord.ui;
  if (isHolder(uiRecord)) {
    visitor.at({ at: "ui" }, "共通UI");
    walkUiFields(visitor, uiRecord);
    for (const window of records(uiRecord.windows)) walkWindow(visitor, window, undefined);
    for (const dialog of records(uiRecord.dialogs)) {
      visitor.at({ at: "dialog", id: id(dialog) }, { word: "ダイアログ", owner: dialog });
      walkDialog(visitor, dialog);
    }
  }
  for (const scene of records(scenes)) walkScene(visitor, scene);
  visitor.finish();
}
