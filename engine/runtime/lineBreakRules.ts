// Japanese line-breaking rules (kinsoku): closing marks, small kana and sentence ends may not begin a
// line; opening brackets may not end one.

export const noLineStart =
  "、。，．・？！ー〜）｝］」』】〉》»””’ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ,.!?:;)]}";

export const noLineEnd = "（｛［「『【〈《«““‘([{";

/**
 * Breaks text into lines no wider than `maxWidth` where the rules allow: a character that may not start
 * a line stays at the end of the line it overflows; an opening bracket at a line end moves down with the
 * next character. Line feeds always break; a single character wider than `maxWidth` stands alone.
 */
export function wrapLines(text: string, maxWidth: number, measure: (text: string) => number): string[] {
  const lines: string[] = [];
  for (const paragraph of text.split("\n")) {
    const firstLine = lines.length;
    let current = "";
    for (const character of paragraph) {
      if (current === "" || measure(current + character) <= maxWidth) {
        current += character;
      } else if (noLineStart.includes(character)) {
        lines.push(current + character);
        current = "";
      } else if (noLineEnd.includes(current.slice(-1)) && current.length > 1) {
        // Only a line holding more than the bracket gives it up; otherwise an empty line would remain.
        lines.push(current.slice(0, -1));
        current = current.slice(-1) + character;
      } else {
        lines.push(current);
        current = character;
      }
    }
    // A paragraph that ended on a kept closing mark has no further line; an empty paragraph is one empty line.
    if (current !== "" || lines.length === firstLine) lines.push(current);
  }
  return lines;
}
