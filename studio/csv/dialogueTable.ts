import type { DialogueDoc, Line } from "../../engine/content/types";

/** The header the studio writes; the last three columns are the face parts. */
export const DIALOGUE_CSV_HEADER = "scene,group,id,label,speaker,text,advance,autoMs,眉,目,口";

/** The face parts, each a scene state named after the scene ("wheel_mayu"), with the column names read back. */
export const FACE_PARTS = [
  { part: "mayu", columns: ["眉", "mayu"] },
  { part: "me", columns: ["目", "me"] },
  { part: "kuchi", columns: ["口", "kuchi"] },
] as const;

export type FacePart = (typeof FACE_PARTS)[number]["part"];

/** The columns of the table, by the names they are read under (lower case; face columns by part). */
export type ColumnKey = "scene" | "group" | "id" | "label" | "speaker" | "text" | "advance" | "automs" | FacePart;

export const COLUMN_KEYS: readonly ColumnKey[] = ["scene", "group", "id", "label", "speaker", "text", "advance", "automs", "mayu", "me", "kuchi"];

export function faceStateId(sceneId: string, part: string): string {
  return `${sceneId}_${part}`;
}

/** The face set entry of a line for a part: its first entry for the part's state with a number value. */
export function faceEntryIndex(line: Line | undefined, stateId: string): number {
  return line?.set?.findIndex((entry) => entry.id === stateId && typeof entry.value === "number") ?? -1;
}

/**
 * What the table shows of one line of a dialogue (or of a dialogue without lines): the cells by column.
 * A dialogue without `advance` advances automatically, as the player runs it.
 */
export function tableCells(sceneId: string, dialogue: DialogueDoc, line: Line | undefined): Record<ColumnKey, string> {
  const face = (part: FacePart) => {
    const index = faceEntryIndex(line, faceStateId(sceneId, part));
    return index >= 0 ? String((line!.set![index].value as number) + 1) : "";
  };
  return {
    scene: sceneId,
    group: dialogue.id,
    id: line?.id ?? "",
    label: dialogue.label ?? "",
    speaker: line?.speaker ?? "",
    text: (line?.text ?? "").replace(/\r\n|\r|\n/g, "\\n"),
    advance: dialogue.advance === "click" ? "click" : "auto",
    automs: dialogue.autoMs === undefined ? "" : String(dialogue.autoMs),
    mayu: face("mayu"),
    me: face("me"),
    kuchi: face("kuchi"),
  };
}
