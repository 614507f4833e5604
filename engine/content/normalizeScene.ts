import type { SceneDoc } from "./types";

type JsonObject = Record<string, unknown>;

function isObject(value: unknown): value is JsonObject {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

// "top-center" is an older spelling of the "top" pivot still found in hand-written scenes.
function normalizeLayers(layers: unknown): unknown[] {
  if (!Array.isArray(layers)) return [];
  return layers.map((layer) =>
    isObject(layer) && layer.align === "top-center" ? { ...layer, align: "top" } : layer,
  );
}

function normalizeView(view: unknown): unknown {
  return isObject(view) ? { ...view, layers: normalizeLayers(view.layers) } : view;
}

function normalizeWindow(window: unknown): unknown {
  if (!isObject(window)) return window;
  const normalized: JsonObject = { ...window, layers: normalizeLayers(window.layers) };
  if (Array.isArray(window.views)) normalized.views = window.views.map(normalizeView);
  return normalized;
}

/**
 * The only filling-in the loader does: the lists that every reader iterates become arrays. Everything
 * else stays as written, so faults remain visible to the validator. The input is not modified.
 */
export function normalizeScene(raw: unknown): SceneDoc {
  if (!isObject(raw)) return raw as SceneDoc;
  const scene: JsonObject = {
    ...raw,
    actions: raw.actions ?? [],
    reactions: raw.reactions ?? [],
    dialogues: raw.dialogues ?? [],
  };
  if (Array.isArray(raw.windows)) scene.windows = raw.windows.map(normalizeWindow);
  return scene as unknown as SceneDoc;
}
