import { resolveAssetUrl } from "../../engine/content/assetSource";
import type { SceneDoc } from "../../engine/content/types";
import { parseRecording, RECORDINGS_FOLDER, type Recording } from "../../engine/runtime/replay/recording";
import { invoke, isDesktop } from "../../engine/shell/shell";
import { downloadText } from "../shell/flows/contentFlows";

/** A recording's name becomes a file name: no folders, nothing hidden, nothing a file system refuses. */
export function recordingNameProblem(name: string): string | null {
  if (name.trim() === "") return "名前を入れてください";
  if (/[\\/:*?"<>|\u0000-\u001f]/.test(name) || name.startsWith(".")) return "名前に / \\ : * ? \" < > | や先頭の . は使えません";
  return null;
}

export function recordingPath(name: string): string {
  return `${RECORDINGS_FOLDER}/${name}.json`;
}

/** Writes the recording into the project (a download in a plain browser); the text as the file holds it. */
export async function saveRecordingFile(name: string, recording: Recording): Promise<string> {
  const text = `${JSON.stringify(recording, null, 2)}\n`;
  if (!isDesktop()) {
    downloadText(`${name}.json`, text, "application/json");
    return `${name}.json をダウンロードしました`;
  }
  return invoke<string>("save_project_file", { relPath: recordingPath(name), contents: text });
}

/** Reads a recording of the project and checks it against the project's scenes. */
export async function readRecordingFile(name: string, scenes: readonly SceneDoc[]): Promise<Recording> {
  const response = await fetch(resolveAssetUrl(recordingPath(name)), { cache: "no-store" });
  if (!response.ok) throw new Error(`${recordingPath(name)} を読めませんでした (${response.status})`);
  let raw: unknown;
  try {
    raw = await response.json();
  } catch {
    throw new Error("記録ファイルの JSON を読めませんでした");
  }
  return parseRecording(raw, scenes);
}

/** The recordings the project holds, by name; a plain browser cannot list a folder and knows none. */
export async function listRecordingFiles(): Promise<string[]> {
  return isDesktop() ? invoke<string[]>("list_recordings") : [];
}

export async function renameRecordingFile(from: string, to: string): Promise<void> {
  if (isDesktop()) await invoke("rename_recording", { from, to });
}

export async function deleteRecordingFile(name: string): Promise<void> {
  if (isDesktop()) await invoke("delete_recording", { name });
}
