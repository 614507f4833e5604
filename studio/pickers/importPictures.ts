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

/** A drop also brings sounds, copied into audio/: their paths there. */
export interface DropImport extends PictureImport {
  sounds: string[];
}

interface HostAnswer extends Omit<PictureImport, "manifest"> {
  manifest: string;
  sounds?: string[];
}

/** What only the shell can do for an import: wait for a running save, and tell the author. */
export const importHooks: {
  /** Resolves once no save is running, so that files never come in while the documents are written. */
  saved?(): Promise<unknown>;
  report?(text: string, bad: boolean): void;
} = {};

function parsed(answer: HostAnswer): DropImport {
  const manifest: unknown = answer.manifest === "" ? [] : JSON.parse(answer.manifest);
  return { ...answer, manifest: Array.isArray(manifest) ? (manifest as ManifestRecord[]) : [], sounds: answer.sounds ?? [] };
}

function reloadPreview(result: DropImport): void {
  if (result.pictures.length > 0) previewLink.reloadPictures?.(result.manifest);
  if (result.sounds.length > 0) previewLink.reloadSounds?.();
}

/** The drag type of a picture of the project dragged from the shelf: its id. */
export const PICTURE_DRAG_TYPE = "application/x-pokira-picture";

/** The project's picture a drag from the shelf carries, if it is one. */
export function draggedPicture(event: DragEvent): string | null {
  return event.dataTransfer?.types.includes(PICTURE_DRAG_TYPE) ? event.dataTransfer.getData(PICTURE_DRAG_TYPE) || null : null;
}

/**
 * Whether a drag may carry files from a file manager. WebKitGTK shows them as "text/uri-list" until the
 * drop; the host keeps only the local files among the addresses, so a web link dropped brings nothing.
 */
export function carriesFiles(event: DragEvent): boolean {
  const types = event.dataTransfer?.types ?? [];
  return types.includes("Files") || types.includes("text/uri-list");
}

/**
 * Takes in the files just dropped on the window: pictures into the group, sounds into audio/. The host
 * holds their paths; the page only says where they go. Null when the host had no files for the drop.
 */
export async function takeDroppedFiles(group: string): Promise<DropImport | null> {
  if (!isDesktop()) throw new Error(IMPORT_DESKTOP_ONLY);
  await importHooks.saved?.();
  const answer = await invoke<HostAnswer | null>("import_dropped_files", { group });
  if (answer === null) return null;
  const result = parsed(answer);
  reloadPreview(result);
  importHooks.report?.(importReport(result), result.refused.length > 0);
  return result;
}

/** The group a scene's new pictures go to: its first own group, else the common one. */
export function importGroup(scene: SceneDoc | null | undefined): string {
  return scene?.assetScenes[0] ?? "common";
}

/** Copies the pictures chosen in the host's file dialog into the group; null when cancelled. The preview picks them up at once. */
export async function importPictures(group: string): Promise<PictureImport | null> {
  if (!isDesktop()) throw new Error(IMPORT_DESKTOP_ONLY);
  await importHooks.saved?.();
  const answer = await invoke<HostAnswer | null>("import_pictures", { group });
  if (answer === null) return null;
  const result = parsed(answer);
  reloadPreview(result);
  return result;
}

/**
 * The handlers of a place that takes dropped pictures for itself (a picture slot, the open picker): the
 * first picture that came in goes to assign; the window's own drop handling leaves the drop alone.
 */
export function pictureDropTarget(group: () => string, assign: (id: string) => void): { onDragOver(event: DragEvent): void; onDrop(event: DragEvent): void } {
  return {
    onDragOver: (event) => {
      if (!carriesFiles(event) && !event.dataTransfer?.types.includes(PICTURE_DRAG_TYPE)) return;
      event.preventDefault();
      if (event.dataTransfer) event.dataTransfer.dropEffect = "copy";
    },
    onDrop: (event) => {
      const shelved = draggedPicture(event);
      if (shelved !== null) {
        event.preventDefault();
        assign(shelved);
        return;
      }
      if (!carriesFiles(event)) return;
      event.preventDefault();
      takeDroppedFiles(group()).then(
        (result) => {
          const first = result?.pictures[0];
          if (first) assign(first.id);
        },
        (error: unknown) => importHooks.report?.(error instanceof Error ? error.message : String(error), true),
      );
    },
  };
}

/** The lines for the author: how many came in ("画像を3枚取り込みました"), then what was refused (bad), then what was changed. */
export function importLines(result: PictureImport & { sounds?: readonly string[] }): { text: string; bad: boolean }[] {
  const lines = result.pictures.length > 0 ? [{ text: `画像を${result.pictures.length}枚取り込みました`, bad: false }] : [];
  if (result.sounds?.length) lines.push({ text: `音を${result.sounds.length}つ audio/ に取り込みました`, bad: false });
  if (result.refused.length > 0) lines.push({ text: `取り込めなかったもの: ${result.refused.join(" / ")}`, bad: true });
  return [...lines, ...result.notes.map((text) => ({ text, bad: false }))];
}

/** The same as one text, a line each. */
export function importReport(result: PictureImport & { sounds?: readonly string[] }): string {
  return importLines(result)
    .map((line) => line.text)
    .join("\n");
}
