import type { DialogueDoc, Line, PresetEntry } from "../../engine/content/types";
import { step } from "../ops/step";
import type { StudioStore } from "../store/StudioStore";
import { parseCsv } from "./csvText";
import { FACE_PARTS, faceStateId } from "./dialogueTable";

export interface DialogueImportCounts {
  /** Dialogues written into the scenes. */
  added: number;
  /** Dialogues the replaced scenes had before. */
  removed: number;
  /** Scenes whose dialogues were replaced. */
  scenes: number;
  /** Data rows without a scene id or a dialogue id. */
  skipped: number;
}

interface DialogueDraft {
  id: string;
  label?: string;
  advance?: string;
  autoMs?: number;
  lines: Line[];
}

/** Reads cells by column name; a column the header lacks reads as empty. */
function columnReader(header: readonly string[]) {
  const names = header.map((cell) => cell.trim().toLowerCase());
  const indexOf = (...candidates: string[]) => candidates.map((name) => names.indexOf(name)).find((index) => index >= 0) ?? -1;
  return {
    has: (name: string) => names.includes(name),
    column: (...candidates: string[]) => {
      const index = indexOf(...candidates);
      return (row: readonly string[]) => (index >= 0 ? (row[index] ?? "") : "");
    },
  };
}

function faceEntries(sceneId: string, cells: readonly string[]): PresetEntry[] {
  const entries: PresetEntry[] = [];
  FACE_PARTS.forEach(({ part }, index) => {
    const cell = cells[index].trim();
    const stage = Number(cell);
    if (cell === "" || !Number.isFinite(stage)) return;
    entries.push({ id: faceStateId(sceneId, part), value: Math.max(0, Math.round(stage) - 1) });
  });
  return entries;
}

function dialogueOf(draft: DialogueDraft): DialogueDoc {
  const dialogue: DialogueDoc = { id: draft.id, label: draft.label ?? draft.id, lines: draft.lines };
  if (draft.advance === "auto") dialogue.advance = "auto";
  if (draft.autoMs !== undefined && Number.isFinite(draft.autoMs) && draft.autoMs !== 0) dialogue.autoMs = draft.autoMs;
  return dialogue;
}

/** The table's dialogues, grouped per scene in order of first appearance. */
function readTable(rows: readonly string[][]): { byScene: Map<string, Map<string, DialogueDraft>>; skipped: number } {
  const [header, ...data] = rows;
  const columns = columnReader(header);
  const groupColumn = columns.has("group");
  const scene = columns.column("scene");
  const group = columns.column("group");
  const lineId = columns.column("id");
  const label = columns.column("label");
  const speaker = columns.column("speaker");
  const text = columns.column("text");
  const advance = columns.column("advance");
  const autoMs = columns.column("automs");
  const faces = FACE_PARTS.map(({ columns: names }) => columns.column(...names));

  const byScene = new Map<string, Map<string, DialogueDraft>>();
  let skipped = 0;
  for (const row of data) {
    const sceneId = scene(row).trim();
    const id = lineId(row).trim();
    const dialogueId = groupColumn ? group(row).trim() : id;
    if (sceneId === "" || dialogueId === "") {
      skipped++;
      continue;
    }
    const dialogues = byScene.get(sceneId) ?? new Map<string, DialogueDraft>();
    byScene.set(sceneId, dialogues);
    let draft = dialogues.get(dialogueId);
    if (!draft) {
      draft = { id: dialogueId, lines: [] };
      const labelText = label(row).trim();
      const advanceText = advance(row).trim().toLowerCase();
      const autoMsText = autoMs(row).trim();
      if (labelText !== "") draft.label = labelText;
      if (advanceText !== "") draft.advance = advanceText;
      if (autoMsText !== "") draft.autoMs = Number(autoMsText);
      dialogues.set(dialogueId, draft);
    }
    const who = speaker(row).trim();
    const said = text(row).replace(/\\n/g, "\n");
    if (who === "" && said.trim() === "") continue;
    const line: Line = { speaker: who, text: said };
    if (groupColumn && id !== "") line.id = id;
    const set = faceEntries(sceneId, faces.map((face) => face(row)));
    if (set.length > 0) line.set = set;
    draft.lines.push(line);
  }
  return { byScene, skipped };
}

/**
 * Replaces the dialogues of every scene the table names with the table's, as one step. Scenes the
 * table does not name keep theirs; scene ids that match no scene are ignored.
 */
export function importDialoguesCsv(store: StudioStore, csv: string): DialogueImportCounts {
  const counts: DialogueImportCounts = { added: 0, removed: 0, scenes: 0, skipped: 0 };
  const rows = parseCsv(csv);
  if (!store.loaded || rows.length < 2) return counts;
  const { byScene, skipped } = readTable(rows);
  counts.skipped = skipped;
  const replacements = [...byScene].flatMap(([sceneId, drafts]) => {
    const scene = store.scenes.find((candidate) => candidate.id === sceneId);
    return scene ? [{ scene, dialogues: [...drafts.values()].map(dialogueOf) }] : [];
  });
  step(store, "会話をCSVから取り込み", () => {
    if (replacements.length === 0) return undefined;
    return () => {
      for (const { scene, dialogues } of replacements) {
        counts.removed += scene.dialogues.length;
        counts.added += dialogues.length;
        counts.scenes++;
        scene.dialogues = dialogues;
      }
    };
  });
  return counts;
}
