import { recordingNameProblem } from "../recording/recordingFiles";
import type { RowContext } from "./RowContext";
import type { TreeRow } from "./TreeRow";

/** The project's recordings: pressing one opens play mode's recording tab on it; renamed and deleted on disk. */
export function recordingRows(context: RowContext): TreeRow[] {
  const { recordings } = context;
  if (recordings.names.value.length === 0) {
    return [{ key: "rec-none", tag: "rec", name: "まだありません（プレイの「記録・再生」で記録します）", depth: 1, selection: null }];
  }
  return recordings.names.value.map((name) => ({
    key: `rec:${name}`,
    tag: "rec",
    name,
    depth: 1,
    selection: null,
    onSelect: () => context.openRecording(name),
    rename: (text) => {
      const to = text.trim();
      if (to === name) return;
      const problem = recordingNameProblem(to);
      if (problem) context.fail(new Error(problem));
      else recordings.rename(name, to).catch(context.fail);
    },
    remove: () => context.confirmRemove(name, () => void recordings.remove(name).catch(context.fail)),
  }));
}
