import type { StudioStore } from "../store/StudioStore";
import { csvRow } from "./csvText";
import { COLUMN_KEYS, DIALOGUE_CSV_HEADER, tableCells } from "./dialogueTable";

/** Every scene's dialogues as one table, one row per line (one empty row for a dialogue without lines). */
export function exportDialoguesCsv(store: StudioStore): string {
  const rows = [DIALOGUE_CSV_HEADER];
  for (const scene of store.scenes) {
    for (const dialogue of scene.dialogues) {
      const lines = dialogue.lines.length > 0 ? dialogue.lines : [undefined];
      for (const line of lines) {
        const cells = tableCells(scene.id, dialogue, line);
        rows.push(csvRow(COLUMN_KEYS.map((key) => cells[key])));
      }
    }
  }
  return rows.join("\n") + "\n";
}
