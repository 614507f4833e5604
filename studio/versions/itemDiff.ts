import { nameOf } from "../search/searchPlaces";

type Holder = Record<string, unknown>;

/** One item of a document, as a restore takes it back: a record of a list, or one of the document's own keys. */
export type ItemRef = { list: string; id: string } | { field: string };

export interface DiffLine {
  text: string;
  change: "added" | "removed" | "changed";
  item: ItemRef;
}

/** The lists whose records have ids, by document, with the word each record is called by. */
const PROJECT_LISTS: [string, string][] = [
  ["gauges", "ゲージ"], ["states", "ステート"], ["flags", "フラグ"], ["params", "パラメータ"], ["settings", "設定"],
  ["difficulties", "難易度"], ["audio", "音源"], ["ui.windows", "共通ウィンドウ"], ["ui.dialogs", "ダイアログ"],
];
const SCENE_LISTS: [string, string][] = [
  ["windows", "ウィンドウ"], ["actions", "アクション"], ["reactions", "リアクション"], ["dialogues", "会話"], ["commands", "コマンド"],
];

const FIELD_WORDS: Readonly<Record<string, string>> = {
  label: "表示名", title: "タイトル", name: "名前", max: "最大", min: "最小", initial: "初期値", value: "値", speaker: "話し手",
  text: "文", lines: "台詞", effects: "効果", requires: "条件", stages: "段階", thresholds: "しきい値", rect: "位置と大きさ",
  layers: "レイヤー", buttons: "ボタン", hotspots: "当たり判定", groups: "グループ", views: "ビュー", sliders: "スライダー",
  startScene: "最初のシーン", scenes: "シーンの並び", meta: "作品の情報", background: "背景", onEnter: "入ったときの効果",
};

function fieldWord(key: string): string {
  return FIELD_WORDS[key] ?? key;
}

function isHolder(value: unknown): value is Holder {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

export function listAt(document: unknown, path: string): Holder[] {
  let value: unknown = document;
  for (const key of path.split(".")) value = isHolder(value) ? value[key] : undefined;
  return Array.isArray(value) ? value.filter(isHolder) : [];
}

const same = (a: unknown, b: unknown) => JSON.stringify(a) === JSON.stringify(b);

function shown(value: unknown): string {
  if (value === undefined) return "なし";
  if (typeof value === "string") return `「${value}」`;
  if (typeof value === "number" || typeof value === "boolean") return String(value);
  return "";
}

const isScalar = (value: unknown) => value === undefined || ["string", "number", "boolean"].includes(typeof value);

/** What changed in one record from the earlier version to now, one line a key; lines of a dialogue one by one. */
function recordLines(name: string, before: Holder, now: Holder): string[] {
  const lines: string[] = [];
  for (const key of new Set([...Object.keys(before), ...Object.keys(now)])) {
    const [was, is] = [before[key], now[key]];
    if (same(was, is)) continue;
    if (isScalar(was) && isScalar(is)) {
      lines.push(`${name}: ${fieldWord(key)} ${shown(was)} → ${shown(is)}`);
    } else if (key === "lines" && Array.isArray(was) && Array.isArray(is)) {
      for (let index = 0; index < Math.max(was.length, is.length); index++) {
        const [a, b] = [was[index], is[index]];
        if (same(a, b)) continue;
        const line = `${name}の ${index + 1} 行目`;
        if (a === undefined) lines.push(`${line}を追加`);
        else if (b === undefined) lines.push(`${line}を削除`);
        else lines.push(`${line}: ${shown(isHolder(a) ? a.text : a)} → ${shown(isHolder(b) ? b.text : b)}`);
      }
    } else {
      lines.push(`${name}: ${fieldWord(key)}を変更`);
    }
  }
  return lines;
}

/**
 * A readable difference of one document from an earlier version (`before`) to now (`now`), item by item:
 * records of each id list matched by id, then the document's other keys. Each line names the item a
 * restore would take back.
 */
export function diffDocument(kind: "project" | "scene", before: unknown, now: unknown): DiffLine[] {
  const lines: DiffLine[] = [];
  const lists = kind === "project" ? PROJECT_LISTS : SCENE_LISTS;
  for (const [list, word] of lists) {
    const earlier = listAt(before, list);
    const current = listAt(now, list);
    const ids = [...new Set([...earlier, ...current].map((record) => String(record.id ?? "")))];
    for (const id of ids) {
      const was = earlier.find((record) => record.id === id);
      const is = current.find((record) => record.id === id);
      const item: ItemRef = { list, id };
      const name = `${word}「${nameOf(is ?? was ?? {})}」`;
      if (!was) lines.push({ text: `${name}を追加`, change: "added", item });
      else if (!is) lines.push({ text: `${name}を削除`, change: "removed", item });
      else for (const text of recordLines(name, was, is)) lines.push({ text, change: "changed", item });
    }
  }
  const owned = new Set(lists.map(([list]) => list.split(".")[0]!));
  const earlier = isHolder(before) ? before : {};
  const current = isHolder(now) ? now : {};
  const documentName = kind === "project" ? "プロジェクト" : `シーン「${nameOf(current) || nameOf(earlier)}」`;
  for (const key of new Set([...Object.keys(earlier), ...Object.keys(current)])) {
    if (same(earlier[key], current[key])) continue;
    const item: ItemRef = { field: key };
    if (!owned.has(key)) {
      for (const text of recordLines(documentName, { [key]: earlier[key] }, { [key]: current[key] })) lines.push({ text, change: "changed", item });
    } else if (kind === "project" && key === "ui") {
      const { windows: _w, dialogs: _d, ...was } = isHolder(earlier.ui) ? earlier.ui : {};
      const { windows: _w2, dialogs: _d2, ...is } = isHolder(current.ui) ? current.ui : {};
      if (!same(was, is)) lines.push({ text: "共通UI: 設定を変更", change: "changed", item: { field: "ui" } });
    }
  }
  return lines;
}

const copy = <T>(value: T): T => structuredClone(value);

/**
 * Puts one item of the earlier document back into the current one (changed in place): a record is replaced,
 * put back where it stood when it was removed since, or removed when it was added since; a key is set back.
 * Called inside one store edit.
 */
export function restoreItem(current: Holder, before: Holder, item: ItemRef): void {
  if ("field" in item) {
    if (item.field in before) current[item.field] = copy(before[item.field]);
    else delete current[item.field];
    return;
  }
  const path = item.list.split(".");
  let holder: Holder = current;
  for (const key of path.slice(0, -1)) {
    if (!isHolder(holder[key])) holder[key] = {};
    holder = holder[key] as Holder;
  }
  const last = path[path.length - 1]!;
  if (!Array.isArray(holder[last])) holder[last] = [];
  const list = holder[last] as Holder[];
  const earlierList = listAt(before, item.list);
  const earlierIndex = earlierList.findIndex((record) => record.id === item.id);
  const index = list.findIndex((record) => isHolder(record) && record.id === item.id);
  if (earlierIndex < 0) {
    if (index >= 0) list.splice(index, 1);
  } else if (index >= 0) {
    list[index] = copy(earlierList[earlierIndex]!);
  } else {
    list.splice(Math.min(earlierIndex, list.length), 0, copy(earlierList[earlierIndex]!));
  }
}

/** Makes the current document the earlier one, keeping the object the store holds. */
export function restoreDocument(current: Holder, before: Holder): void {
  for (const key of Object.keys(current)) delete current[key];
  Object.assign(current, copy(before));
}
