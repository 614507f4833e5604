// Misuse during a frame must not throw and must not flood the console sixty times a second: each
// distinct message is logged the first time only.
const warned = new Set<string>();

export function warnOnce(message: string, detail?: unknown): void {
  if (warned.has(message)) return;
  warned.add(message);
  if (detail === undefined) console.warn(message);
  else console.warn(message, detail);
}
