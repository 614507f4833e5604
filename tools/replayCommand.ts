import { loadProjectFolder } from "../engine/runtime/replay/projectFolder";
import { replayProjectFolder } from "../engine/runtime/replay/replayProject";

/** The headless replay: one line per recording on stdout, failures also named on stderr; the exit status. */
export async function replayCommand(folder: string): Promise<number> {
  let loaded;
  try {
    // The engine's console warnings about the content are the validator's business, not the replay's.
    const warn = console.warn;
    console.warn = () => {};
    try {
      loaded = await loadProjectFolder(folder);
    } finally {
      console.warn = warn;
    }
  } catch (error) {
    console.error(error instanceof Error ? error.message : String(error));
    return 1;
  }
  const verdicts = await replayProjectFolder(folder, loaded);
  if (verdicts.length === 0) console.log("記録がありません（recordings/ に .json がない）");
  for (const verdict of verdicts) {
    const line = `${verdict.ok ? "OK" : "NG"} ${verdict.file}: ${verdict.message}`;
    if (verdict.ok) console.log(line);
    else console.error(line);
  }
  return verdicts.every((verdict) => verdict.ok) ? 0 : 1;
}
