import type { AdvanceMode, DialogueDoc, Line, PresetEntry } from "../content/types";
import { isFiniteNumber, isRecord } from "./jsonValues";

/** The conversation the runner is playing: its own copy of the lines, so edits to documents cannot shift it. */
export interface Conversation {
  lines: readonly Line[];
  advance: AdvanceMode | undefined;
  autoMs: number | undefined;
  /** Whether it holds the World's input lock. */
  lock: boolean;
  index: number;
  /** When the current line's time is up. */
  lineUntil: number;
  /** Set while a delayed start has not begun. */
  pendingUntil: number | undefined;
  /** Set during the pause after a line. */
  gapUntil: number | undefined;
}

function advanceOrNone(value: unknown): AdvanceMode | undefined {
  return value === "click" || value === "auto" ? value : undefined;
}

export function dialogueLines(doc: DialogueDoc): Line[] {
  return Array.isArray(doc.lines) ? doc.lines.filter((line) => isRecord(line)) : [];
}

export function conversationOf(
  lines: readonly Line[],
  advance: unknown,
  autoMs: unknown,
  lock: boolean,
  pendingUntil?: number,
): Conversation {
  return {
    lines,
    advance: advanceOrNone(advance),
    autoMs: isFiniteNumber(autoMs) ? autoMs : undefined,
    lock,
    index: 0,
    lineUntil: 0,
    pendingUntil,
    gapUntil: undefined,
  };
}

/** Lines of several dialogues played as one; each dialogue's own advance mode goes with its lines. */
export function joinedLines(docs: readonly DialogueDoc[]): Line[] {
  return docs.flatMap((doc) => {
    const advance = advanceOrNone(doc.advance);
    return dialogueLines(doc).map((line) =>
      advance !== undefined && advanceOrNone(line.advance) === undefined ? { ...line, advance } : line,
    );
  });
}

/** The current line's mode, else the conversation's, else "auto". */
export function advanceModeOf(conversation: Conversation): AdvanceMode {
  return advanceOrNone(conversation.lines[conversation.index]?.advance) ?? conversation.advance ?? "auto";
}

/** The usable entries of a line's `set` or `setAfter`: a boolean value names a flag, a number a state. */
export function presetEntries(raw: unknown): PresetEntry[] {
  if (!Array.isArray(raw)) return [];
  return raw.filter(
    (entry): entry is PresetEntry =>
      isRecord(entry) &&
      typeof entry.id === "string" &&
      (typeof entry.value === "boolean" || isFiniteNumber(entry.value)),
  );
}
