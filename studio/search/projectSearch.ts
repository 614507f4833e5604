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
  return startsIn(text.toLowerCase(), query.toLowerCase());
}

function startsIn(haystack: string, needle: string): number[] {
  const starts: number[] = [];
  if (needle === "") return starts;
  for (let at = haystack.indexOf(needle); at >= 0; at = haystack.indexOf(needle, at + needle.length)) starts.push(at);
  return starts;
}

function isCondition(value: unknown): value is Holder {
  return typeof value === "object" && value !== null && !Array.isArray(value) && typeof (value as Holder).op === "string";
}

/** One text a search looks in, with its place and, for a text a replacement may change, its path. */
export interface SearchableText {
  place: SearchPlace;
  field: string;
  text: string;
  folded: string;
  path?: TextPath;
}

/**
 * Every text the author wrote — names, ids, labels, dialogue and bubble lines, button and command labels,
 * notes — and the sentences of conditions, across the project and every scene, in the tree's order of
 * places. It depends on the documents only, so a view keeps it while the author types the query.
 */
export function searchableTexts(project: ProjectDoc, scenes: readonly SceneDoc[]): SearchableText[] {
  const texts: SearchableText[] = [];
  const labels = documentLabels(project);
  for (const place of searchPlaces(project, scenes)) {
    const add = (field: string, text: string, path?: TextPath) => {
      if (text === "") return;
      const folded = text.toLowerCase();
      texts.push(path ? { place, field, text, folded, path } : { place, field, text, folded });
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
  return texts;
}

/** The texts `query` occurs in, ignoring case and taken literally. */
export function findIn(texts: readonly SearchableText[], query: string): SearchHit[] {
  const hits: SearchHit[] = [];
  if (query.trim() === "") return hits;
  const needle = query.toLowerCase();
  for (const { place, field, text, folded, path } of texts) {
    if (!folded.includes(needle)) continue;
    const starts = startsIn(folded, needle);
    hits.push(path ? { place, field, text, starts, path } : { place, field, text, starts });
  }
  return hits;
}

/** Finds `query` in every text of the project and its scenes (see `searchableTexts`). */
export function searchProject(project: ProjectDoc, scenes: readonly SceneDoc[], query: string): SearchHit[] {
  return query.trim() === "" ? [] : findIn(searchableTexts(project, scenes), query);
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
