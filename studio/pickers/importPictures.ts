import type { ManifestRecord, SceneDoc } from "../../engine/content/types";
import { invoke, isDesktop } from "../../engine/shell/shell";
import { previewLink } from "../inspector/previewLink";
import { IMPORT_DESKTOP_ONLY } from "./importAudio";

export interface ImportedPicture {
  /** The manifest id of the picture in the project. */
  id: string;
  /** The name the file came under. */
  file: string;
  w: number;
  h: number;
}

/** What the host did with the files it was given: they all came in, or were refused one by one. */
export interface PictureImport {
  pictures: ImportedPicture[];
  notes: string[];
  refused: string[];
  /** The project's pictures after the import; empty when none came in. */
  manifest: ManifestRecord[];
}

interface HostAnswer extends Omit<PictureImport, "manifest"> {
  manifest: string;
}

function parsed(answer: HostAnswer): PictureImport {
  const manifest: unknown = answer.manifest === "" ? [] : JSON.parse(answer.manifest);
  return { ...answer, manifest: Array.isArray(manifest) ? (manifest as ManifestRecord[]) : [] };
}

/** The group a scene's new pictures go to: its first own group, else the common one. */
export function importGroup(scene: SceneDoc | null | undefined): string {
  return scene?.assetScenes[0] ?? "common";
}

/** Copies the pictures chosen in the host's file dialog into the group; null when cancelled. The preview picks them up at once. */
export async function importPictures(group: string): Promise<PictureImport | null> {
  if (!isDesktop()) throw new Error(IMPORT_DESKTOP_ONLY);
  const answer = await invoke<HostAnswer | null>("import_pictures", { group });
  if (answer === null) return null;
  const result = parsed(answer);
  if (result.pictures.length > 0) previewLink.reloadPictures?.(result.manifest);
  return result;
}

/** One line for the author: how many came in ("画像を3枚取り込みました"), then what was changed or refused. */
export function importReport(result: PictureImport): string {
  const lines = result.pictures.length > 0 ? [`画像を${result.pictures.length}枚取り込みました`] : [];
  if (result.refused.length > 0) lines.push(`取り込めなかったもの: ${result.refused.join(" / ")}`);
  return [...lines, ...result.notes].join("\n");
}
