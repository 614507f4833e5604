import type { DialogueDoc, Line } from "../../engine/content/types";
import type { StudioStore } from "../store/StudioStore";
import { csvRow } from "./csvText";
import { DIALOGUE_CSV_HEADER, FACE_PARTS, faceStateId } from "./dialogueTable";

/** A face cell: the 1-based stage the line sets for the part's state, or empty. */
function faceCell(line: Line | undefined, stateId: string): string {
  const entry = line?.set?.find((candidate) => candidate.id === stateId && typeof candidate.value === "number");
  return entry ? String((entry.value as number) + 1) : "";
}

function rowOf(sceneId: string, dialogue: DialogueDoc, line: Line | undefined): string {
  return csvRow([
    sceneId,
    dialogue.id,
    line?.id ?? "",
    dialogue.label ?? "",
    line?.speaker ?? "",
    (line?.text ?? "").replace(/\r\n|\r|\n/g, "\\n"),
    dialogue.advance === "auto" ? "auto" : "click",
    dialogue.autoMs === undefined ? "" : String(dialogue.autoMs),
    ...FACE_PARTS.map(({ part }) => faceCell(line, faceStateId(sceneId, part))),
  ]);
}

/** Every scene's dialogues as one table, one row per line (one empty row for a dialogue without lines). */
export function exportDialoguesCsv(store: StudioStore): string {
  const rows = [DIALOGUE_CSV_HEADER];
  for (const scene of store.scenes) {
    for (const dialogue of scene.dialogues) {
      const lines = dialogue.lines.length > 0 ? dialogue.lines : [undefined];
      for (const line of lines) rows.push(rowOf(scene.id, dialogue, line));
    }
  }
  return rows.join("\n") + "\n";
}
