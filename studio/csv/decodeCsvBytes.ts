const UNREADABLE = "CSVの文字コードを読み取れません。UTF-8 か Shift_JIS で保存してください。";

function decoded(bytes: Uint8Array, encoding: string): string | undefined {
  try {
    return new TextDecoder(encoding, { fatal: true }).decode(bytes);
  } catch {
    return undefined;
  }
}

/**
 * The text of a chosen CSV file. A byte-order mark names UTF-8 or UTF-16; without one the file is read as
 * UTF-8 when all of it is valid UTF-8, else as Shift_JIS, which Japanese spreadsheets save by default.
 * Bytes that neither reading accepts are refused rather than read as replacement characters.
 */
export function decodeCsvBytes(bytes: Uint8Array): string {
  const [first, second, third] = bytes;
  let encodings = ["utf-8", "shift_jis"];
  if (first === 0xef && second === 0xbb && third === 0xbf) encodings = ["utf-8"];
  else if (first === 0xff && second === 0xfe) encodings = ["utf-16le"];
  else if (first === 0xfe && second === 0xff) encodings = ["utf-16be"];
  for (const encoding of encodings) {
    const text = decoded(bytes, encoding);
    if (text !== undefined) return text;
  }
  throw new Error(UNREADABLE);
}
