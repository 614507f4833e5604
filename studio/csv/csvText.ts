// The CSV dialect of the dialogue table: commas between fields, line feeds between rows, double quotes
// around a field that holds a quote, a comma or a line break, with inner quotes doubled.

/**
 * Spreadsheets evaluate a cell that starts with one of these as a formula. Such a cell is written with an
 * apostrophe before it, and so is a cell that starts with an apostrophe, so that reading can take exactly
 * one apostrophe off again.
 */
const FORMULA_START = /^[=+\-@']/;
const PROTECTED = /^'[=+\-@']/;

export function csvField(value: string): string {
  const cell = FORMULA_START.test(value) ? `'${value}` : value;
  return /[",\n\r]/.test(cell) ? `"${cell.replace(/"/g, '""')}"` : cell;
}

export function csvRow(fields: readonly string[]): string {
  return fields.map(csvField).join(",");
}

/** A table that cannot be read as it stands; `line` is the file's line (from 1) where the fault is. */
export class CsvError extends Error {
  constructor(
    readonly line: number,
    reason: string,
  ) {
    super(`CSVの${line}行目: ${reason}`);
  }
}

/** One row of a table, with the file line it starts on. */
export interface CsvRow {
  line: number;
  cells: string[];
}

/**
 * Reads a table as spreadsheets write it (RFC 4180): a field that starts with a quote runs to the quote
 * that closes it, with doubled quotes inside, and must end there; a quote inside an unquoted field is a
 * plain character. Rows end at CR LF or LF; a file without any LF ends its rows at lone CRs (as old Mac
 * spreadsheets wrote them), otherwise a lone CR is part of its field. A line break inside a quoted field
 * reads as one LF. A byte-order mark is dropped, a last
 * row without a line break still counts, and rows whose fields are all blank are left out. A quote that
 * never closes, or text after a closing quote, is a `CsvError` naming the line.
 */
export function parseCsv(text: string): CsvRow[] {
  const source = text.replace(/^\uFEFF/, "");
  const crEndsRows = !source.includes("\n");
  const rows: CsvRow[] = [];
  let cells: string[] = [];
  let field = "";
  let line = 1;
  let rowLine = 1;
  const endField = () => {
    cells.push(PROTECTED.test(field) ? field.slice(1) : field);
    field = "";
  };
  const endRow = () => {
    endField();
    if (cells.some((cell) => cell.trim() !== "")) rows.push({ line: rowLine, cells });
    cells = [];
    rowLine = line;
  };
  let index = 0;
  while (index < source.length) {
    const char = source[index];
    if (char === '"' && field === "") {
      const opened = line;
      index++;
      for (;;) {
        if (index >= source.length) throw new CsvError(opened, "引用符（\"）が閉じられていません");
        const inner = source[index];
        if (inner === '"' && source[index + 1] === '"') {
          field += '"';
          index += 2;
        } else if (inner === '"') {
          index++;
          break;
        } else if (inner === "\r" || inner === "\n") {
          // A line break inside a cell, in whichever form the spreadsheet wrote it, is one line feed.
          index += inner === "\r" && source[index + 1] === "\n" ? 2 : 1;
          field += "\n";
          line++;
        } else {
          field += inner;
          index++;
        }
      }
      const next = source[index];
      if (next !== undefined && next !== "," && next !== "\n" && next !== "\r") {
        throw new CsvError(line, "閉じた引用符（\"）の後に文字があります");
      }
      continue;
    }
    if (char === ",") endField();
    else if (char === "\n" || (char === "\r" && source[index + 1] === "\n") || (char === "\r" && crEndsRows)) {
      if (char === "\r" && source[index + 1] === "\n") index++;
      line++;
      endRow();
    } else field += char;
    index++;
  }
  if (field !== "" || cells.length > 0) endRow();
  return rows;
}
