import { isRecord } from "../engine/sim/jsonValues";

/** Every text under a key `id` or `boundTo` anywhere in a document: what the scene refers to. */
export function sceneIds(document: unknown): Set<string> {
  const ids = new Set<string>();
  const walk = (value: unknown): void => {
    if (Array.isArray(value)) {
      for (const item of value) walk(item);
    } else if (isRecord(value)) {
      for (const [key, item] of Object.entries(value)) {
        if ((key === "id" || key === "boundTo") && typeof item === "string") ids.add(item);
        else walk(item);
      }
    }
  };
  walk(document);
  return ids;
}
