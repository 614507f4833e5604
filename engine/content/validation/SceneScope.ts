import type { JsonRecord } from "../../sim/jsonValues";
import { walkReferences } from "../references/referenceWalk";
import type { ProjectDoc, SceneDoc } from "../types";
import { eachRecord, idsOf, shown } from "./documentValues";

/**
 * One scene while it is checked: the ids it declares, and which of its actions something calls and which
 * of its reactions something uses. Calls and uses are the references that the studio counts for the same
 * ids, so that an action or reaction reported unused here is one the studio shows as unused too.
 */
export class SceneScope {
  readonly id: string;
  readonly actions: Set<string>;
  readonly reactions: Set<string>;
  readonly dialogues: Set<string>;
  readonly windows = new Map<string, JsonRecord>();
  readonly assetScenes: string[];
  readonly called = new Set<string>();
  readonly used = new Set<string>();

  constructor(
    project: JsonRecord,
    readonly doc: JsonRecord,
    readonly index: number,
  ) {
    walkReferences(project as unknown as ProjectDoc, [doc as unknown as SceneDoc], (reference) => {
      if (reference.kind === "action") this.called.add(reference.value);
      if (reference.kind === "reaction") this.used.add(reference.value);
    });
    this.id = shown(doc.id);
    this.actions = idsOf(doc.actions);
    this.reactions = idsOf(doc.reactions);
    this.dialogues = idsOf(doc.dialogues);
    eachRecord(doc.windows, (window) => {
      if (typeof window.id === "string" && !this.windows.has(window.id)) this.windows.set(window.id, window);
    });
    this.assetScenes = Array.isArray(doc.assetScenes)
      ? doc.assetScenes.filter((group): group is string => typeof group === "string")
      : [];
  }
}
