// The catalogue of named document operations that the tree, the inspector and the canvas call. Each
// operation takes the store first and records at most one undo step under its fixed label.

import { exportDialoguesCsv } from "../csv/exportDialoguesCsv";
import { importDialoguesCsv, planDialogueImport } from "../csv/importDialoguesCsv";
import { goToSite } from "../refs/goToSite";
import { idsOf, refCount, refSites } from "../refs/references";
import { renameId } from "../refs/renameId";
import * as actionOps from "./actionOps";
import * as audioOps from "./audioOps";
import * as buttonOps from "./buttonOps";
import * as commandOps from "./commandOps";
import * as dialogOps from "./dialogOps";
import * as dialogueOps from "./dialogueOps";
import { duplicatePart } from "./duplicatePart";
import * as effectOps from "./effectOps";
import * as gaugeOps from "./gaugeOps";
import * as groupOps from "./groupOps";
import * as hotspotOps from "./hotspotOps";
import * as layerOps from "./layerOps";
import * as listOps from "./listOps";
import * as projectEntityOps from "./projectEntityOps";
import * as reactionOps from "./reactionOps";
import * as sceneOps from "./sceneOps";
import * as sliderOps from "./sliderOps";
import * as stateOps from "./stateOps";
import * as viewOps from "./viewOps";
import * as windowOps from "./windowOps";

export const EditOps = {
  ...sceneOps,
  ...gaugeOps,
  ...stateOps,
  ...projectEntityOps,
  ...audioOps,
  ...commandOps,
  ...listOps,
  ...windowOps,
  ...viewOps,
  ...layerOps,
  ...groupOps,
  ...hotspotOps,
  ...buttonOps,
  duplicatePart,
  ...sliderOps,
  ...dialogOps,
  ...actionOps,
  ...effectOps,
  ...reactionOps,
  ...dialogueOps,
  idsOf,
  refCount,
  refSites,
  goToSite,
  renameId,
  exportDialoguesCsv,
  importDialoguesCsv,
  planDialogueImport,
};
