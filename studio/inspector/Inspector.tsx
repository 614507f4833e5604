import type { StudioStore } from "../store/StudioStore";

interface Props {
  studio: StudioStore;
}

/** The inspector pane's content for the current selection. */
export function Inspector({ studio }: Props) {
  const selection = studio.selection;
  return (
    <div class="inspector-empty">
      {selection === null ? "左の階層かプレビューで、編集するものを選んでください。" : `選択中: ${selection.kind}`}
    </div>
  );
}
