/** The kinds of id that other places refer to. */
export type RefKind =
  | "gauge"
  | "state"
  | "flag"
  | "param"
  | "setting"
  | "difficulty"
  | "audio"
  | "dialog"
  | "scene"
  | "window"
  | "action"
  | "reaction"
  | "dialogue";

/**
 * Kinds whose ids are unique only within a scene: their references are looked for in the active scene
 * alone. Dialogues belong here too: each scene has its own, and a reference to one only ever means the
 * dialogue of the same scene.
 */
export function isSceneLocal(kind: RefKind): boolean {
  return kind === "window" || kind === "action" || kind === "reaction" || kind === "dialogue";
}
