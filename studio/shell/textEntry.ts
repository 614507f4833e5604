/**
 * Whether keys pressed in `target` belong to it: text being typed, a text area, a selection list that
 * arrow keys step through. Check boxes, buttons and sliders take clicks, so the studio's keys (undo,
 * arrow nudges, Escape) still work after one was used.
 */
export function isTextEntry(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  if (target instanceof HTMLTextAreaElement || target instanceof HTMLSelectElement) return true;
  if (target instanceof HTMLInputElement) return !["checkbox", "radio", "button", "submit", "reset", "range", "color", "file", "image"].includes(target.type);
  return target.isContentEditable;
}
