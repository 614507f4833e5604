import type { HandContact, SceneDoc } from "../../engine/content/types";
import { isRecord } from "../../engine/sim/jsonValues";
import type { World, WorldSnapshot } from "../../engine/sim/World";

export const SNAPSHOT_FORMAT = "pokira-snapshot";
export const SNAPSHOT_FORMAT_VERSION = 1;

/** A moment of a play, as "ここを保存" keeps it: the scene and every value of the World. */
export interface PlaySnapshot {
  format: typeof SNAPSHOT_FORMAT;
  formatVersion: typeof SNAPSHOT_FORMAT_VERSION;
  scene: string;
  world: WorldSnapshotJson;
}

type WorldSnapshotJson = {
  [K in keyof WorldSnapshot]: WorldSnapshot[K] extends Map<string, infer V> ? Record<string, V> : WorldSnapshot[K] extends Set<string> ? string[] : WorldSnapshot[K];
};

const MAPS = ["gauges", "states", "flags", "settings", "userParams"] as const;
const SETS = ["firedThresholds", "frozen", "noInterrupt", "unlockedWindows", "unlockedButtons", "consumed", "used", "expressionPins"] as const;
const HANDS: readonly HandContact[] = ["none", "resting", "active"];

export function takeSnapshot(sceneId: string, world: World): PlaySnapshot {
  const snapshot = world.snapshot();
  const json = { ...snapshot } as unknown as Record<string, unknown>;
  for (const key of MAPS) json[key] = Object.fromEntries(snapshot[key]);
  for (const key of SETS) json[key] = [...snapshot[key]];
  return { format: SNAPSHOT_FORMAT, formatVersion: SNAPSHOT_FORMAT_VERSION, scene: sceneId, world: json as WorldSnapshotJson };
}

/**
 * The snapshot in `raw` as the World takes it back, checked against the project as it is now: a scene, a
 * gauge or a state it names that no longer exists is said, rather than started from.
 */
export function readSnapshot(raw: unknown, scenes: readonly SceneDoc[], world: World): { scene: SceneDoc; world: WorldSnapshot } {
  if (!isRecord(raw) || raw.format !== SNAPSHOT_FORMAT || !isRecord(raw.world)) throw new Error("スナップショットの形式ではありません");
  if (raw.formatVersion !== SNAPSHOT_FORMAT_VERSION) throw new Error(`スナップショットの形式のバージョンが違います（${String(raw.formatVersion)}）`);
  const scene = scenes.find((each) => each.id === raw.scene);
  if (!scene) throw new Error(`スナップショットのシーン "${String(raw.scene)}" はもうありません`);
  const json = raw.world;
  const snapshot = { ...json } as unknown as Record<string, unknown>;
  for (const key of MAPS) {
    if (!isRecord(json[key])) throw new Error(`スナップショットが壊れています（${key}）`);
    snapshot[key] = new Map(Object.entries(json[key] as Record<string, unknown>));
  }
  for (const key of SETS) {
    if (!Array.isArray(json[key])) throw new Error(`スナップショットが壊れています（${key}）`);
    snapshot[key] = new Set(json[key] as string[]);
  }
  if (!HANDS.includes(json.hand as HandContact) || !Array.isArray(json.events) || !isRecord(json.params)) throw new Error("スナップショットが壊れています");
  const restored = snapshot as unknown as WorldSnapshot;
  const gone = [
    ...[...restored.gauges.keys()].filter((id) => !world.gaugeDefs.has(id)).map((id) => `ゲージ "${id}"`),
    ...[...restored.states.keys()].filter((id) => !world.stateDefs.has(id)).map((id) => `状態 "${id}"`),
  ];
  if (gone.length > 0) throw new Error(`スナップショットにある ${gone.join("、")} はもうありません`);
  return { scene, world: restored };
}
