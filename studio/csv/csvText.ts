// The CSV dialect of the dialogue table: commas between fields, line feeds between rows, double quotes
// around a field that holds a quote, a comma or a line feed, with inner quotes doubled.

export function csvField(value: string): string {
  return /[",\n]/.test(value) ? `"${value.replace(/"/g, '""')}"` : value;
}

export function csvRow(fields: readonly string[]): string {
  return fields.map(csvField).join(",");
}

/**
 * Reads a table leniently, as spreadsheets write it: CR LF and lone CR end rows like LF, a byte-order
 * mark is dropped, a quote anywhere opens a quoted stretch that the next single quote closes, and a last
 * row without a line feed still counts. Rows whose fields are all blank are left out.
 */
export function parseCsv(text: string): string[][] {
  const source = text.replace(/^\uFEFF/, "").replace(/\r\n?/g, "\n");
  const rows: string[][] = [];
  let row: string[] = [];
  let field = "";
  let quoted = false;
  const endRow = () => {
    row.push(field);
    if (row.some((cell) => cell.trim() !== "")) rows.push(row);
    row = [];
    field = "";
  };
  for (let index = 0; index < source.length; index++) {
    const char = source[index];
    if (quoted) {
      if (char !== '"') field += char;
      else if (source[index + 1] === '"') {
        field += '"';
        index++;
      } else quoted = false;
    } else if (char === '"') quoted = true;
    else if (char === ",") {
      row.push(field);
      field = "";
    } else if (char === "\n") endRow();
    else field += char;
  }
  if (field !== "" || row.length > 0) endRow();
  return rows;
}
