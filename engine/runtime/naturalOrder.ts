const RUNS = /\d+|\D+/g;

/** Orders names as people count: "p2" before "p10". Digit runs compare by value, other runs by code unit. */
export function compareNatural(a: string, b: string): number {
  const left = a.match(RUNS) ?? [];
  const right = b.match(RUNS) ?? [];
  for (let i = 0; i < Math.min(left.length, right.length); i++) {
    const order = compareRun(left[i]!, right[i]!);
    if (order !== 0) return order;
  }
  return left.length - right.length;
}

function isDigits(run: string): boolean {
  return run.charCodeAt(0) >= 48 && run.charCodeAt(0) <= 57;
}

function compareRun(x: string, y: string): number {
  if (isDigits(x) && isDigits(y)) {
    // Compared as text without leading zeros, so runs longer than a double's precision still order right.
    const a = x.replace(/^0+/, "");
    const b = y.replace(/^0+/, "");
    if (a.length !== b.length) return a.length - b.length;
    if (a !== b) return a < b ? -1 : 1;
    return x.length - y.length;
  }
  return x === y ? 0 : x < y ? -1 : 1;
}
