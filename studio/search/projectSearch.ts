import type { ProjectDoc, SceneDoc } from "../../engine/content/types";
import { describe } from "../../engine/sim/describe";
import { documentLabels } from "../inspector/conditions/documentLabels";
import { searchPlaces, type SearchPlace } from "./searchPlaces";

type Holder = Record<string, unknown>;
export type TextPath = readonly (string | number)[];

/** The keys whose texts the author wrote, with the words the results show for them. */
const TEXT_FIELDS: Readonly<Record<string, string>> = {
  label: "表示名",
  labelAlt: "持ち替え時の表示名",
  title: "タイトル",
  name: "名前",
  text: "文",
  speaker: "話し手",
  characters: "登場人物",
  pick: "台詞",
  confirm: "確認の文",
  note: "メモ",
  unit: "単位",
  yesLabel: "ボタンの文字",
  noLabel: "ボタンの文字",
  closeLabel: "ボタンの文字",
  value: "値",
};

export interface SearchHit {
  place: SearchPlace;
  /** What matched, in the author's words: "表示名", "台詞", "ID", "条件". */
  field: string;
  /** The whole text the query was found in. */
  text: string;
  /** Where each match starts in `text`; each is as long as the query. */
  starts: number[];
  /** Where the text lies below the place's record; absent for ids and condition sentences, which a replacement leaves alone. */
  path?: TextPath;
}

/** Where `query` occurs in `text`, ignoring case, taken literally: no character of it has a meaning of its own. */
export function matchStarts(text: string, query: string): number[] {
  const starts: number[] = [];
  if (query === "") return starts;
  const haystack = text.toLowerCase();
  const needle = query.toLowerCase();
  for (let at = haystack.indexOf(needle); at >= 0; at = haystack.indexOf(needle, at + needle.length)) starts.push(at);
  return starts;
}

function isCondition(value: unknown): value is Holder {
  return typeof value === "object" && value !== null && !Array.isArray(value) && typeof (value as Holder).op === "string";
}

/**
 * Finds `query` in every text the author wrote — names, ids, labels, dialogue and bubble lines, button and
 * command labels, notes — and in the sentences of conditions, across the project and every scene. Hits come
 * in the tree's order of places.
 */
export function searchProject(project: ProjectDoc, scenes: readonly SceneDoc[], query: string): SearchHit[] {
  const hits: SearchHit[] = [];
  if (query.trim() === "") return hits;
  const labels = documentLabels(project);
  for (const place of searchPlaces(project, scenes)) {
    const add = (field: string, text: string, path?: TextPath) => {
      const starts = matchStarts(text, query);
      if (starts.length > 0) hits.push(path ? { place, field, text, starts, path } : { place, field, text, starts });
    };
    if (typeof place.record.id === "string") add("ID", place.record.id);
    const visit = (value: unknown, field: string | undefined, path: (string | number)[]): void => {
      if (typeof value === "string") {
        if (field !== undefined) add(field, value, path);
      } else if (Array.isArray(value)) {
        value.forEach((item, index) => visit(item, field, [...path, index]));
      } else if (isCondition(value)) {
        add("条件", describe(value, labels));
      } else if (typeof value === "object" && value !== null) {
        for (const [key, inner] of Object.entries(value)) {
          if (path.length === 0 && (place.owned.has(key) || key === "id")) continue;
          visit(inner, TEXT_FIELDS[key] ?? (Array.isArray(inner) || typeof inner === "object" ? field : undefined), [...path, key]);
        }
      }
    };
    visit(place.record, undefined, []);
  }
  return hits;
}

/** Every match the replacement would change: matches in texts, not in ids or sentences. */
export function replaceableCount(hits: readonly SearchHit[]): number {
  return hits.reduce((count, hit) => count + (hit.path ? hit.starts.length : 0), 0);
}

/** The text with each match of `query` (ignoring case) replaced by `replacement`, taken literally. */
export function replaceMatches(text: string, query: string, replacement: string): string {
  const starts = matchStarts(text, query);
  let result = "";
  let from = 0;
  for (const start of starts) {
    result += text.slice(from, start) + replacement;
    from = start + query.length;
  }
  return result + text.slice(from);
}

/** Writes the replacement into the documents the hits were found in; called inside one store edit. */
export function applyReplacement(hits: readonly SearchHit[], query: string, replacement: string): void {
  for (const hit of hits) {
    if (!hit.path || hit.path.length === 0) continue;
    let holder: unknown = hit.place.record;
    for (const step of hit.path.slice(0, -1)) holder = (holder as Record<string | number, unknown>)[step];
    const last = hit.path[hit.path.length - 1]!;
    const target = holder as Record<string | number, unknown>;
    if (typeof target[last] === "string") target[last] = replaceMatches(target[last] as string, query, replacement);
  }
}
