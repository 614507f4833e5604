/** A line of speech on screen until World time `until` (Infinity: until the conversation moves on). */
export interface Bubble {
  text: string;
  until: number;
  /** Who says it ("" for nobody in particular); the built-in dialogue box shows the name. */
  speaker: string;
}

/** What the runner has on show or queued to sound; the scene runtime reads it every frame. */
export interface Presentation {
  face: number | null;
  faceUntil: number;
  /** Speech-frame key to its bubble, in the order they were set. */
  bubbles: Map<string, Bubble>;
  pendingSe: string | null;
  pendingSeChain: string[] | null;
}

export function emptyPresentation(): Presentation {
  return { face: null, faceUntil: 0, bubbles: new Map(), pendingSe: null, pendingSeChain: null };
}

/** A frame shows one bubble: the new one replaces it and counts as set last. */
export function showBubble(active: Presentation, frameKey: string, text: string, until: number, speaker = ""): void {
  active.bubbles.delete(frameKey);
  active.bubbles.set(frameKey, { text, until, speaker });
}

export function showFace(active: Presentation, face: number, until: number): void {
  active.face = face;
  active.faceUntil = until;
}

/** Bubbles and face end now; they disappear at the next update. */
export function expireAll(active: Presentation, now: number): void {
  for (const bubble of active.bubbles.values()) bubble.until = now;
  if (active.face !== null) active.faceUntil = now;
}

/** Drops what has run out at World time `now`. */
export function dropExpired(active: Presentation, now: number): void {
  if (active.face !== null && now >= active.faceUntil) active.face = null;
  if (active.bubbles.size === 0) return;
  for (const [key, bubble] of active.bubbles) if (now >= bubble.until) active.bubbles.delete(key);
}

export function clearPresentation(active: Presentation): void {
  active.face = null;
  active.faceUntil = 0;
  active.bubbles.clear();
  active.pendingSe = null;
  active.pendingSeChain = null;
}
