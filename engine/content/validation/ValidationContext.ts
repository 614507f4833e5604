import { isRecord, type JsonRecord } from "../../sim/jsonValues";
import { eachRecord, idsOf } from "./documentValues";
import { IssueList } from "./issue";
import type { PictureIndex } from "./PictureIndex";

// Flags the World sets itself; conditions and effects may name them without a declaration.
const BUILT_IN_FLAGS = ["f_trial", "f_dialogue_active"];

export interface Indexed {
  doc: JsonRecord;
  index: number;
}

function indexedById(list: unknown): Map<string, Indexed> {
  const byId = new Map<string, Indexed>();
  eachRecord(list, (doc, index) => {
    if (typeof doc.id === "string" && !byId.has(doc.id)) byId.set(doc.id, { doc, index });
  });
  return byId;
}

/** The documents being checked, the ids they declare, the picture index and the issues found so far. */
export class ValidationContext {
  readonly issues = new IssueList();
  readonly project: JsonRecord;
  readonly ui: JsonRecord;
  readonly scenes: unknown;
  readonly gauges: Map<string, Indexed>;
  readonly states: Map<string, Indexed>;
  readonly flags: Set<string>;
  readonly settings: Set<string>;
  readonly params: Set<string>;
  readonly difficulties: Set<string>;
  readonly sounds: Set<string>;
  readonly dialogs: Set<string>;
  readonly popups = new Set<string>();
  readonly sceneIds = new Set<string>();
  readonly dialoguesOfAnyScene = new Set<string>();

  constructor(
    loaded: unknown,
    readonly pictures: PictureIndex,
  ) {
    this.project = isRecord(loaded) && isRecord(loaded.project) ? loaded.project : {};
    this.scenes = isRecord(loaded) ? loaded.scenes : undefined;
    this.ui = isRecord(this.project.ui) ? this.project.ui : {};
    const project = this.project;
    this.gauges = indexedById(project.gauges);
    this.states = indexedById(project.states);
    this.flags = idsOf(project.flags);
    for (const flag of BUILT_IN_FLAGS) this.flags.add(flag);
    this.settings = idsOf(project.settings);
    this.params = idsOf(project.params);
    this.difficulties = idsOf(project.difficulties);
    this.sounds = idsOf(project.audio);
    this.dialogs = idsOf(this.ui.dialogs);
    eachRecord(this.ui.windows, (window) => {
      if (window.popup === true && typeof window.id === "string") this.popups.add(window.id);
    });
    eachRecord(this.scenes, (scene) => {
      if (typeof scene.id === "string") this.sceneIds.add(scene.id);
      for (const id of idsOf(scene.dialogues)) this.dialoguesOfAnyScene.add(id);
    });
  }
}
