import { useEffect, useRef, useState } from "preact/hooks";

import type { ProjectRecordings } from "../recording/ProjectRecordings";
import type { StudioStore } from "../store/StudioStore";
import { IssuesPanel } from "../testPanel/IssuesPanel";
import { PlayPanels } from "../timeline/PlayPanels";
import type { Preview } from "./Preview";
import { StageInput } from "./StageInput";
import { stageNote } from "./stageNote";

/**
 * The stage under the stage bar: the preview canvas, kept at the game's aspect inside the free space,
 * its status note, the issues panel over it and the runtime test panel with the play timeline below.
 */
interface Props {
  studio: StudioStore;
  preview: Preview;
  recordings: ProjectRecordings;
  /** A preview that cannot start (no WebGL2, an unreadable manifest): the shell says so. */
  onError: (error: unknown) => void;
}

export function StageCanvas({ studio, preview, recordings, onError }: Props) {
  const host = useRef<HTMLDivElement>(null);
  const [input, setInput] = useState<StageInput | null>(null);
  useEffect(() => {
    const container = host.current!;
    container.prepend(preview.canvas);
    const observer = new ResizeObserver(() => preview.fitInto({ w: container.clientWidth, h: container.clientHeight }));
    observer.observe(container);
    const stageInput = new StageInput(preview);
    setInput(stageInput);
    preview.start().then(() => preview.fitInto({ w: container.clientWidth, h: container.clientHeight }), onError);
    return () => {
      observer.disconnect();
      stageInput.dispose();
      preview.canvas.remove();
    };
  }, [preview]);
  const editing = preview.settings.mode.value === "edit";
  const note = stageNote(studio, {
    loading: preview.loadingNote.value,
    fps: preview.fps.value,
    editing,
    gesture: input?.gestureNote.value ?? "",
    statusLine: preview.statusLine.value,
    selection: studio.selection,
  });
  return (
    <div class="stage-view">
      <div class={`stage-canvas-host${editing ? " editing" : ""}`} ref={host}>
        <div class={`stage-note tone-${note.tone}`}>{note.text}</div>
        <IssuesPanel store={studio} settings={preview.settings} />
      </div>
      <PlayPanels preview={preview} list={recordings} />
    </div>
  );
}
