import type { SceneDoc } from "../../engine/content/types";
import { importGroup } from "../pickers/importPictures";

/** Where files dropped on a row of the project tree go. */
export interface DropPlace {
  /** The asset group the pictures go to. */
  group: string;
  /** The reaction whose sounds the dropped sounds join. */
  reactionId?: string;
  /** The sounds become sound entries of the project (over the sound list). */
  registerSounds?: boolean;
}

/**
 * The place for a drop on the tree row with this key ("scene:1", "win:wheel_main", "cwin:menu",
 * "reaction:re_knock", "audio:se_click"); rows of no such kind take files as the active scene does.
 */
export function dropPlace(rowKey: string | undefined, scenes: readonly SceneDoc[], active: SceneDoc | undefined): DropPlace {
  const colon = rowKey?.indexOf(":") ?? -1;
  const kind = colon < 0 ? "" : rowKey!.slice(0, colon);
  const rest = colon < 0 ? "" : rowKey!.slice(colon + 1);
  switch (kind) {
    case "scene":
      return { group: importGroup(scenes[Number(rest)] ?? active) };
    case "cwin":
      return { group: "common" };
    case "reaction":
      return { group: importGroup(active), reactionId: rest };
    case "audio":
      return { group: importGroup(active), registerSounds: true };
    default:
      return { group: importGroup(active) };
  }
}
