import { Icon } from "./icons";

/** A collapsed side pane: a narrow strip with its open button and its name written downwards. */
export function PaneStrip({ label, title, side, onOpen }: { label: string; title: string; side: "tree" | "insp"; onOpen: () => void }) {
  return (
    <div class="pane-strip">
      <button class="icon-button" title={title} onClick={onOpen}>
        <Icon name={side === "tree" ? "right" : "left"} />
      </button>
      <span class="vertical-label">{label}</span>
    </div>
  );
}
