// The studio's line icons: 24 × 24, drawn in the current text colour.

export type IconName =
  | "add" | "minus" | "close" | "up" | "down" | "left" | "right" | "duplicate"
  | "collapseAll" | "expandAll" | "undo" | "redo" | "grip" | "more";

const PATHS: Record<IconName, string> = {
  add: "M12 5v14M5 12h14",
  minus: "M5 12h14",
  close: "M6 6l12 12M18 6L6 18",
  up: "M6 15l6-6 6 6",
  down: "M6 9l6 6 6-6",
  left: "M15 6l-6 6 6 6",
  right: "M9 6l6 6-6 6",
  duplicate: "M8 8h11v11H8zM5 16V5h11",
  collapseAll: "M7 4l5 5 5-5M7 20l5-5 5 5",
  expandAll: "M7 9l5-5 5 5M7 15l5 5 5-5",
  undo: "M9 14L4 9l5-5M4 9h10a6 6 0 010 12h-3",
  redo: "M15 14l5-5-5-5M20 9H10a6 6 0 000 12h3",
  grip: "M9 6h.01M15 6h.01M9 12h.01M15 12h.01M9 18h.01M15 18h.01",
  more: "M5 12h.01M12 12h.01M19 12h.01",
};

// The dots of "grip" and "more" are zero-length strokes, made round and thick enough to read.
const DOTTED: ReadonlySet<IconName> = new Set(["grip", "more"]);

export function Icon({ name, size = 16 }: { name: IconName; size?: number }) {
  return (
    <svg class="icon" width={size} height={size} viewBox="0 0 24 24" fill="none" stroke="currentColor"
      stroke-width={DOTTED.has(name) ? 3.2 : 1.8} stroke-linecap="round" stroke-linejoin="round" aria-hidden="true">
      <path d={PATHS[name]} />
    </svg>
  );
}

/** The brand's hand-pointer mark. */
export function Logo() {
  return (
    <svg class="logo" width="22" height="22" viewBox="0 0 24 24" fill="none" stroke="currentColor" stroke-width="1.8"
      stroke-linecap="round" stroke-linejoin="round" aria-hidden="true">
      <path d="M9 11V4.5a1.5 1.5 0 013 0V10m0-1.5a1.5 1.5 0 013 0V11m0-1a1.5 1.5 0 013 0v4.5A6.5 6.5 0 0111.5 21h-.6a6 6 0 01-4.7-2.3L3.6 15.4a1.6 1.6 0 012.4-2.1L9 16" />
    </svg>
  );
}
