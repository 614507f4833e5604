/**
 * The text of a chosen CSV file. Japanese spreadsheets often save in Shift_JIS; such bytes are not valid
 * UTF-8, so a replacement character in the UTF-8 reading means the file is read again as Shift_JIS.
 */
export function decodeCsvBytes(bytes: Uint8Array): string {
  const utf8 = new TextDecoder("utf-8").decode(bytes);
  return utf8.includes("\uFFFD") ? new TextDecoder("shift_jis").decode(bytes) : utf8;
}
