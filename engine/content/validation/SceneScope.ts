import type { JsonRecord } from "../../sim/jsonValues";
import { eachRecord, idsOf, shown } from "./documentValues";

/**
 * One scene while it is checked: the ids it declares, and which of its actions something calls and which
 * of its reactions something uses, gathered during the walk and read once the walk has passed every caller.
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
    readonly doc: JsonRecord,
    readonly index: number,
  ) {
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

  markCalled(action: unknown): void {
    if (typeof action === "string") this.called.add(action);
  }

  markUsed(reaction: unknown): void {
    if (typeof reaction === "string") this.used.add(reaction);
  }
}
