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
    const characters = [...paragraph];
    if (characters.length === 0) {
      lines.push("");
      continue;
    }
    let start = 0;
    // A bracket moved down takes the character after it along, whether or not the two fit.
    let taken = 1;
    while (start < characters.length) {
      const end = fittingEnd(characters, start, start + taken, maxWidth, measure);
      const current = characters.slice(start, end).join("");
      taken = 1;
      if (end === characters.length) {
        lines.push(current);
        break;
      }
      const character = characters[end];
      if (noLineStart.includes(character)) {
        lines.push(current + character);
        start = end + 1;
      } else if (end - start > 1 && noLineEnd.includes(characters[end - 1])) {
        // Only a line holding more than the bracket gives it up; otherwise an empty line would remain.
        lines.push(characters.slice(start, end - 1).join(""));
        start = end - 1;
        taken = 2;
      } else {
        lines.push(current);
        start = end;
      }
    }
  }
  return lines;
}

/**
 * The end of the longest run from `start` (at least to `least`) that fits `maxWidth`. It doubles the run
 * and then halves the step, so a long line costs a few measurements instead of one per character, which
 * made a text that never wraps take time by the square of its length.
 */
function fittingEnd(characters: string[], start: number, least: number, maxWidth: number, measure: (text: string) => number): number {
  const fits = (end: number) => measure(characters.slice(start, end).join("")) <= maxWidth;
  let fitting = Math.min(least, characters.length);
  let step = 1;
  while (fitting < characters.length && fits(Math.min(fitting + step, characters.length))) {
    fitting = Math.min(fitting + step, characters.length);
    step *= 2;
  }
  for (step = Math.floor(step / 2); step >= 1; step = Math.floor(step / 2)) {
    if (fitting + step < characters.length && fits(fitting + step)) fitting += step;
  }
  return fitting;
}
