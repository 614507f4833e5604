import type { ListKind } from "../ops/listOps";
import { EditOps } from "../ops/EditOps";
import { renameWith } from "./renameParts";
import type { RowContext } from "./RowContext";
import type { TreeRow } from "./TreeRow";

interface Entity {
  id: string;
  label?: string;
}

interface ListRowOptions<T extends Entity> {
  kind: ListKind;
  tag: string;
  items: readonly T[];
  tail?: (item: T) => string | undefined;
  hidden?: (item: T) => boolean;
  remove?: (item: T) => void;
  canRemove?: boolean;
  renamable?: boolean;
  /** Scene lists change the scene documents. */
  scope?: "project" | "all";
}

/** Rows of one project-level list: select, rename, duplicate, delete and drag within the list. */
export function listRows<T extends Entity>(context: RowContext, options: ListRowOptions<T>): TreeRow[] {
  const { store } = context;
  const { kind, items } = options;
  return items.map((item, index) => {
    const name = options.renamable === false ? item.id : item.label || item.id;
    const spot = { kind: "list", list: kind, index } as const;
    const row: TreeRow = {
      key: `${kind}:${item.id}`,
      tag: options.tag,
      name,
      tail: options.tail?.(item),
      hidden: options.hidden?.(item),
      depth: 1,
      selection: { kind, id: item.id },
      duplicate: () => EditOps.duplicateInList(store, kind, index),
      drag: spot,
      drops: [{ at: "row", spot }],
    };
    if (options.remove && options.canRemove !== false) {
      const remove = options.remove;
      row.remove = () => context.confirmRemove(name, () => remove(item));
    }
    if (options.renamable !== false) row.rename = (text) => renameWith(store, text, (label) => (item.label = label), options.scope ?? "project");
    return row;
  });
}

export function projectRow(context: RowContext): TreeRow[] {
  const { store } = context;
  const { meta } = store.project;
  return [{
    key: "project",
    tag: "prj",
    name: meta.title,
    depth: 1,
    selection: { kind: "project" },
    rename: (text) => renameWith(store, text, (title) => (meta.title = title), "project"),
  }];
}

export function sceneRows(context: RowContext): TreeRow[] {
  const { store } = context;
  const { scenes, project } = store;
  const active = store.activeSceneIndex;
  return scenes.map((scene, index) => {
    const start = scene.id === project.startScene;
    const here = index === active;
    const spot = { kind: "scene", index } as const;
    const name = scene.title || scene.id;
    return {
      key: `scene:${index}`,
      tag: "scn",
      name,
      tail: start && here ? "開始・編集中" : here ? "編集中" : start ? "開始" : undefined,
      depth: 1,
      selection: { kind: "scene", index },
      onSelect: () => {
        if (index !== store.activeSceneIndex) store.selectScene(index);
      },
      moveUp: index > 0 ? () => EditOps.moveScene(store, index, index - 1) : undefined,
      moveDown: index < scenes.length - 1 ? () => EditOps.moveScene(store, index, index + 1) : undefined,
      duplicate: here ? () => EditOps.duplicateScene(store) : undefined,
      remove: scenes.length > 1 ? () => context.confirmRemove(name, () => EditOps.removeScene(store, scene.id)) : undefined,
      rename: (text: string) => renameWith(store, text, (title) => (scene.title = title)),
      drag: spot,
      drops: [{ at: "row", spot }],
    };
  });
}

export function gaugeRows(context: RowContext): TreeRow[] {
  const used = new Set(context.store.scene?.enabledGauges ?? []);
  return listRows(context, {
    kind: "gauge",
    tag: "gau",
    items: context.store.project.gauges,
    tail: (gauge) => (used.has(gauge.id) ? `${gauge.thresholds?.length ?? 0}件` : "未使用"),
    hidden: (gauge) => !used.has(gauge.id),
    remove: (gauge) => EditOps.removeGauge(context.store, gauge.id),
  });
}

export function stateRows(context: RowContext): TreeRow[] {
  return listRows(context, {
    kind: "state",
    tag: "stt",
    items: context.store.project.states,
    tail: (state) => ((state.type ?? "stage") === "stage" ? `${state.stages?.length ?? 0}段` : state.type),
    remove: (state) => EditOps.removeState(context.store, state.id),
  });
}

export function flagRows(context: RowContext): TreeRow[] {
  return listRows(context, {
    kind: "flag",
    tag: "flg",
    items: context.store.project.flags,
    remove: (flag) => EditOps.removeFlag(context.store, flag.id),
  });
}

export function paramRows(context: RowContext): TreeRow[] {
  return listRows(context, {
    kind: "param",
    tag: "prm",
    items: context.store.project.params ?? [],
    tail: (param) => `${param.min}〜${param.max}${param.unit ?? ""}`,
    remove: (param) => EditOps.removeParam(context.store, param.id),
  });
}

export function settingRows(context: RowContext): TreeRow[] {
  return listRows(context, {
    kind: "setting",
    tag: "set",
    items: context.store.project.settings ?? [],
    tail: (setting) => setting.type,
    remove: (setting) => EditOps.removeSetting(context.store, setting.id),
  });
}

export function difficultyRows(context: RowContext): TreeRow[] {
  const { project } = context.store;
  return listRows(context, {
    kind: "difficulty",
    tag: "dif",
    items: project.difficulties,
    tail: (difficulty) => (difficulty.id === project.defaultDifficulty ? "既定" : undefined),
    remove: (difficulty) => EditOps.removeDifficulty(context.store, difficulty.id),
    canRemove: project.difficulties.length > 1,
  });
}

export function audioRows(context: RowContext): TreeRow[] {
  return listRows(context, {
    kind: "audio",
    tag: "aud",
    items: context.store.project.audio ?? [],
    tail: (sound) => sound.category,
    remove: (sound) => EditOps.removeAudio(context.store, sound.id),
    renamable: false,
  });
}
