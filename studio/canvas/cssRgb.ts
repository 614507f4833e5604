/** A computed CSS colour ("rgb(29, 29, 29)", "rgba(…)") as red, green and blue from 0 to 1; black when unreadable. */
export function cssRgb(text: string): [number, number, number] {
  const match = /^rgba?\(\s*([\d.]+)[\s,]+([\d.]+)[\s,]+([\d.]+)/.exec(text.trim());
  if (!match) return [0, 0, 0];
  return [Number(match[1]) / 255, Number(match[2]) / 255, Number(match[3]) / 255];
}
