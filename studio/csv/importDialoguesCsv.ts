import type { DialogueDoc, Line, SceneDoc } from "../../engine/content/types";
import { step } from "../ops/step";
import type { StudioStore } from "../store/StudioStore";
import { CsvError, parseCsv, type CsvRow } from "./csvText";
import { COLUMN_KEYS, FACE_PARTS, faceEntryIndex, faceStateId, tableCells, type ColumnKey, type FacePart } from "./dialogueTable";

/** The counts the toast after an import shows. */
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

/** What applying an import would change, for the question asked before it is applied. */
export interface DialogueImportChanges {
  /** Dialogues that exist and that the table changes. */
  replaced: number;
  /** Dialogues of the table that the scene does not have yet. */
  added: number;
  /** Dialogues of the named scenes that the table no longer holds. */
  removed: number;
  /** Lines changed, added or taken out, over all dialogues. */
  linesChanged: number;
}

export interface DialogueImportPlan {
  counts: DialogueImportCounts;
  changes: DialogueImportChanges;
  /** True when the table names no existing scene, so that applying it would import nothing. */
  importsNothing: boolean;
  /** False when the table holds what the documents already hold. */
  changed: boolean;
  /** Writes the table's dialogues into the scenes as one undoable step; nothing when nothing changes. */
  apply(): void;
}

/** The cells of a data row by column; a column the header lacks reads as undefined. */
type RowCells = (key: ColumnKey) => string | undefined;

interface TableDialogue {
  id: string;
  rows: RowCells[];
}

function headerColumns(header: CsvRow): Map<ColumnKey, number> {
  const names = header.cells.map((cell) => cell.trim().toLowerCase());
  const columns = new Map<ColumnKey, number>();
  for (const key of COLUMN_KEYS) {
    const face = FACE_PARTS.find(({ part }) => part === key);
    const candidates: readonly string[] = face ? face.columns : [key];
    const index = candidates.map((name) => names.indexOf(name)).find((found) => found >= 0);
    if (index !== undefined) columns.set(key, index);
  }
  if (!columns.has("scene")) throw new CsvError(header.line, "見出しの行に scene の列がありません");
  if (!columns.has("group") && !columns.has("id")) throw new CsvError(header.line, "見出しの行に group か id の列がありません");
  return columns;
}

/** The table's dialogues per scene id, in order of first appearance, and the count of rows without ids. */
function readTable(rows: readonly CsvRow[]): { byScene: Map<string, Map<string, TableDialogue>>; skipped: number; groupColumn: boolean } {
  const [header, ...data] = rows;
  const columns = headerColumns(header);
  const groupColumn = columns.has("group");
  const byScene = new Map<string, Map<string, TableDialogue>>();
  let skipped = 0;
  for (const row of data) {
    if (row.cells.slice(header.cells.length).some((cell) => cell.trim() !== "")) {
      throw new CsvError(row.line, `列の数が見出しより多くなっています（${row.cells.length}列 / 見出し${header.cells.length}列）`);
    }
    const cells: RowCells = (key) => {
      const index = columns.get(key);
      return index === undefined ? undefined : (row.cells[index] ?? "");
    };
    const sceneId = (cells("scene") ?? "").trim();
    const dialogueId = ((groupColumn ? cells("group") : cells("id")) ?? "").trim();
    if (sceneId === "" || dialogueId === "") {
      skipped++;
      continue;
    }
    const dialogues = byScene.get(sceneId) ?? new Map<string, TableDialogue>();
    byScene.set(sceneId, dialogues);
    const dialogue = dialogues.get(dialogueId) ?? { id: dialogueId, rows: [] };
    dialogues.set(dialogueId, dialogue);
    dialogue.rows.push(cells);
  }
  return { byScene, skipped, groupColumn };
}

/**
 * The cells of the row that differ from what the table would show for `shown` (the line or dialogue the
 * row stands for, or nothing for a new one): only those change the documents.
 */
function changedCell(cells: RowCells, shown: Record<ColumnKey, string> | undefined, key: ColumnKey): string | undefined {
  const cell = cells(key);
  if (cell === undefined || (shown && cell === shown[key])) return undefined;
  return cell;
}

function setFace(line: Line, stateId: string, cell: string): void {
  const stage = Number(cell.trim());
  const index = faceEntryIndex(line, stateId);
  const set = line.set ?? [];
  if (index >= 0) set.splice(index, 1);
  if (cell.trim() !== "" && Number.isFinite(stage)) {
    const entry = { id: stateId, value: Math.max(0, Math.round(stage) - 1) };
    if (index >= 0) set.splice(index, 0, entry);
    else set.push(entry);
  }
  if (set.length > 0) line.set = set;
  else delete line.set;
}

function applyLineCells(sceneId: string, line: Line, cells: RowCells, shown: Record<ColumnKey, string> | undefined, groupColumn: boolean): void {
  const speaker = changedCell(cells, shown, "speaker");
  if (speaker !== undefined) {
    if (speaker.trim() === "") delete line.speaker;
    else line.speaker = speaker.trim();
  }
  const text = changedCell(cells, shown, "text");
  if (text !== undefined) line.text = text.replace(/\\n/g, "\n");
  const id = groupColumn ? changedCell(cells, shown, "id") : undefined;
  if (id !== undefined) {
    if (id.trim() === "") delete line.id;
    else line.id = id.trim();
  }
  for (const { part } of FACE_PARTS) {
    const face = changedCell(cells, shown, part as FacePart);
    if (face !== undefined) setFace(line, faceStateId(sceneId, part), face);
  }
}

function applyDialogueCells(dialogue: DialogueDoc, cells: RowCells, shown: Record<ColumnKey, string> | undefined): void {
  const label = changedCell(cells, shown, "label");
  if (label !== undefined) {
    if (label.trim() !== "") dialogue.label = label.trim();
    else if (shown) delete dialogue.label;
  }
  const advance = changedCell(cells, shown, "advance")?.trim().toLowerCase();
  if (advance === "auto" || advance === "click") dialogue.advance = advance;
  else if (advance !== undefined) delete dialogue.advance;
  const autoMs = changedCell(cells, shown, "automs")?.trim();
  if (autoMs !== undefined) {
    const ms = Number(autoMs);
    if (autoMs !== "" && Number.isFinite(ms) && ms !== 0) dialogue.autoMs = ms;
    else delete dialogue.autoMs;
  }
}

/**
 * The existing line a row stands for: the unused line of its line id, or, for a row without one, the line
 * at the row's position unless that line has an id (which the table would have shown); else none.
 */
function matchedLine(lines: readonly Line[], used: ReadonlySet<number>, position: number, lineId: string, groupColumn: boolean): number {
  if (lineId !== "") return lines.findIndex((line, index) => line.id === lineId && !used.has(index));
  const candidate = lines[position];
  return candidate && !used.has(position) && (!groupColumn || candidate.id === undefined) ? position : -1;
}

/**
 * The dialogue the table's rows make of `existing` (the scene's dialogue of the same id, if any). Rows
 * stand for existing lines by line id, else by position; every field the table does not show is kept,
 * and a cell equal to what the table would show for the line changes nothing. A row with neither speaker
 * nor text adds no new line (a dialogue's only row may be there just to name it).
 */
function importedDialogue(sceneId: string, table: TableDialogue, existing: DialogueDoc | undefined, groupColumn: boolean): DialogueDoc {
  const dialogue: DialogueDoc = existing ? structuredClone(existing) : { id: table.id, lines: [] };
  const baseLines = dialogue.lines;
  const shownDialogue = existing ? tableCells(sceneId, existing, existing.lines[0]) : undefined;
  applyDialogueCells(dialogue, table.rows[0], shownDialogue);
  if (!existing && dialogue.label === undefined) dialogue.label = table.id;
  const used = new Set<number>();
  const lines: Line[] = [];
  table.rows.forEach((cells, position) => {
    const index = matchedLine(baseLines, used, position, groupColumn ? (cells("id") ?? "").trim() : "", groupColumn);
    if (index >= 0) {
      used.add(index);
      const line = baseLines[index];
      applyLineCells(sceneId, line, cells, tableCells(sceneId, existing!, existing!.lines[index]), groupColumn);
      lines.push(line);
      return;
    }
    if ((cells("speaker") ?? "").trim() === "" && (cells("text") ?? "").trim() === "") return;
    const line: Line = { text: "" };
    applyLineCells(sceneId, line, cells, undefined, groupColumn);
    lines.push(line);
  });
  dialogue.lines = lines;
  return dialogue;
}

function linesChanged(before: readonly Line[], after: readonly Line[]): number {
  let count = 0;
  for (let index = 0; index < Math.max(before.length, after.length); index++) {
    if (JSON.stringify(before[index]) !== JSON.stringify(after[index])) count++;
  }
  return count;
}

/**
 * Reads the table and works out what it would change, without changing anything: the dialogues of every
 * scene the table names become the table's, in its order; scenes it does not name keep theirs; scene ids
 * that match no scene are ignored. A table that cannot be read as it stands throws `CsvError`.
 */
export function planDialogueImport(store: StudioStore, csv: string): DialogueImportPlan {
  const counts: DialogueImportCounts = { added: 0, removed: 0, scenes: 0, skipped: 0 };
  const changes: DialogueImportChanges = { replaced: 0, added: 0, removed: 0, linesChanged: 0 };
  const rows = parseCsv(csv);
  if (!store.loaded || rows.length < 2) {
    if (rows.length === 1) headerColumns(rows[0]);
    return { counts, changes, importsNothing: true, changed: false, apply: () => {} };
  }
  const { byScene, skipped, groupColumn } = readTable(rows);
  counts.skipped = skipped;
  const replacements: { scene: SceneDoc; dialogues: DialogueDoc[] }[] = [];
  for (const [sceneId, tableDialogues] of byScene) {
    const scene = store.scenes.find((candidate) => candidate.id === sceneId);
    if (!scene) continue;
    const dialogues = [...tableDialogues.values()].map((table) => {
      const existing = scene.dialogues.find((dialogue) => dialogue.id === table.id);
      const dialogue = importedDialogue(sceneId, table, existing, groupColumn);
      if (!existing) {
        changes.added++;
        changes.linesChanged += dialogue.lines.length;
      } else if (JSON.stringify(existing) !== JSON.stringify(dialogue)) {
        changes.replaced++;
        changes.linesChanged += linesChanged(existing.lines, dialogue.lines);
      }
      return dialogue;
    });
    for (const dialogue of scene.dialogues) {
      if (tableDialogues.has(dialogue.id)) continue;
      changes.removed++;
      changes.linesChanged += dialogue.lines.length;
    }
    counts.removed += scene.dialogues.length;
    counts.added += dialogues.length;
    counts.scenes++;
    replacements.push({ scene, dialogues });
  }
  const changed = replacements.some(({ scene, dialogues }) => JSON.stringify(scene.dialogues) !== JSON.stringify(dialogues));
  const plannedAt = store.changeCount;
  const apply = () => {
    // The author may have edited while being asked; the table then applies to the documents as they are now.
    if (store.changeCount !== plannedAt) return planDialogueImport(store, csv).apply();
    step(store, "会話をCSVから取り込み", () => {
      if (!changed) return undefined;
      return () => {
        for (const { scene, dialogues } of replacements) scene.dialogues = dialogues;
      };
    });
  };
  return { counts, changes, importsNothing: replacements.length === 0, changed, apply };
}

/** Reads the table and applies it at once; the counts of the import. */
export function importDialoguesCsv(store: StudioStore, csv: string): DialogueImportCounts {
  const plan = planDialogueImport(store, csv);
  plan.apply();
  return plan.counts;
}
