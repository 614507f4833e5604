import { readdir, readFile } from "node:fs/promises";
import { join } from "node:path";
import type { LoadedProject } from "../../content/types";
import { parseRecording, RECORDINGS_FOLDER } from "./recording";
import { Replayer } from "./Replayer";

/** What one recording file came to: matched, diverged at a checkpoint, or refused as unusable. */
export interface RecordingVerdict {
  file: string;
  ok: boolean;
  message: string;
}

/** Replays one recording's text against a loaded project. */
export function replayText(loaded: LoadedProject, file: string, text: string): RecordingVerdict {
  try {
    let raw: unknown;
    try {
      raw = JSON.parse(text);
    } catch {
      throw new Error("記録ファイルの JSON を読めませんでした");
    }
    const recording = parseRecording(raw, loaded.scenes);
    const progress = new Replayer(loaded.project, loaded.scenes, recording).run();
    if (progress.kind === "diverged") return { file, ok: false, message: progress.divergence.message };
    return { file, ok: true, message: `一致しました（${recording.checkpoints.length} 確認点、${((recording.frames * recording.stepMs) / 1000).toFixed(1)} 秒）` };
  } catch (error) {
    return { file, ok: false, message: error instanceof Error ? error.message : String(error) };
  }
}

/** Every recording of the project folder, in name order. A project without recordings has nothing to fail. */
export async function replayProjectFolder(folder: string, loaded: LoadedProject): Promise<RecordingVerdict[]> {
  const directory = join(folder, RECORDINGS_FOLDER);
  const names = await readdir(directory).catch(() => [] as string[]);
  const verdicts: RecordingVerdict[] = [];
  for (const name of names.filter((each) => each.endsWith(".json")).sort()) {
    verdicts.push(replayText(loaded, `${RECORDINGS_FOLDER}/${name}`, await readFile(join(directory, name), "utf8")));
  }
  return verdicts;
}
