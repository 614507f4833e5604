import type { Effect } from "../../../engine/content/types";
import { effectListAt, type EffectOwner } from "../../ops/effectLists";
import type { StudioStore } from "../../store/StudioStore";
import { foundRecord, type RecordRef } from "../fields/RecordRef";

/** Which effect list a row edits: its owner, the owner's list name and the containers down to it. */
export interface EffectListAddress {
  owner: EffectOwner;
  list: string;
  /** Indices of the `random`, `delay` or `afterDialogue` effects that hold the list. */
  containers: readonly number[];
}

/** The effect at `index` of the addressed list, found again at every read. */
export function effectRecord(store: StudioStore, address: EffectListAddress, index: number): RecordRef {
  return foundRecord(() => effectListAt(store, address.owner, address.list, address.containers)?.current?.[index] as Effect | undefined);
}
