// Which pictures the picture picker offers, and in which order: the active scene's loadable pictures,
// those named after the part being edited first (the project's file naming rule).

import type { ManifestRecord } from "../../engine/content/types";
import { inLoadingSet } from "../../engine/content/manifest";
import { compareNatural } from "../../engine/runtime/naturalOrder";

export const MAX_SHOWN = 300;

/** scene group _ window _ part _ two digits, as "s1_win1_hand_02" or "common_ui_button_01". */
const NAMING_RULE = /^(common|s\d+)_([A-Za-z0-9]+)_([A-Za-z_]+)_(\d{2})$/i;

export interface PictureName {
  group: string;
  window: string;
  part: string;
  index: number;
}

/** The file name a picture is judged by: its file without ".png", else its manifest name. */
function fileNameOf(entry: ManifestRecord): string {
  const file = entry.src.slice(entry.src.lastIndexOf("/") + 1);
  if (file !== "") return file.replace(/\.png$/i, "");
  return entry.name;
}

export function parsePictureName(name: string): PictureName | undefined {
  const match = NAMING_RULE.exec(name);
  if (!match) return undefined;
  return { group: match[1]!, window: match[2]!, part: match[3]!, index: Number(match[4]) };
}

export function pictureScore(entry: ManifestRecord, part: string, windowId: string): number {
  const named = parsePictureName(fileNameOf(entry));
  const wanted = part.toLowerCase();
  if (named) {
    return (wanted !== "" && named.part.toLowerCase() === wanted ? 100 : 0) + (windowId !== "" && named.window.toLowerCase() === windowId.toLowerCase() ? 20 : 0);
  }
  if (wanted === "") return 0;
  const name = entry.name.toLowerCase();
  if (name.startsWith(wanted)) return 60;
  return name.includes(wanted) ? 30 : 0;
}

export interface PictureQuery {
  part: string;
  windowId: string;
  groups: readonly string[];
  search: string;
  onlyMatching: boolean;
}

export interface PictureListing {
  shown: { entry: ManifestRecord; score: number }[];
  /** Candidates of the scene before filtering. */
  candidates: number;
  /** Matching entries beyond the first 300. */
  rest: number;
  /** Candidates the filter hides. */
  hidden: number;
  /** Nothing matched the part, so everything is shown. */
  fallback: boolean;
}

export function listPictures(manifest: readonly ManifestRecord[], query: PictureQuery): PictureListing {
  const scored = manifest.filter((entry) => inLoadingSet(entry, query.groups)).map((entry) => ({ entry, score: pictureScore(entry, query.part, query.windowId) }));
  const search = query.search.trim().toLowerCase();
  let matched = scored;
  let fallback = false;
  if (search !== "") {
    matched = scored.filter(({ entry }) => entry.id.toLowerCase().includes(search) || entry.name.toLowerCase().includes(search));
  } else if (query.onlyMatching) {
    matched = scored.filter(({ score }) => score > 0);
    if (matched.length === 0 && scored.length > 0) {
      matched = scored;
      fallback = true;
    }
  }
  matched.sort((a, b) => b.score - a.score || compareNatural(a.entry.name, b.entry.name));
  return {
    shown: matched.slice(0, MAX_SHOWN),
    candidates: scored.length,
    rest: Math.max(0, matched.length - MAX_SHOWN),
    hidden: scored.length - matched.length,
    fallback,
  };
}
