import { invoke, isDesktop } from "../../engine/shell/shell";

export const IMPORT_DESKTOP_ONLY = "ファイルの取り込みは デスクトップ版の Studio でだけ使えます";

/** Copies a sound file chosen in the host's file dialog into the project's audio folder: its path, or null when cancelled. */
export async function importAudioFile(): Promise<string | null> {
  if (!isDesktop()) throw new Error(IMPORT_DESKTOP_ONLY);
  return invoke<string | null>("import_audio_file");
}
