import type { ComponentChildren } from "preact";
import { useLayoutEffect } from "preact/hooks";

/** A dialog over the studio: a click on the backdrop or Escape closes it. */
export function Modal(props: {
  title: string;
  note?: string;
  onClose(): void;
  children: ComponentChildren;
  foot: ComponentChildren;
  /** Handlers for files dropped on the dialog. */
  drop?: { onDragOver(event: DragEvent): void; onDrop(event: DragEvent): void };
}) {
  // Attached with the dialog itself, so that an Escape pressed as soon as it shows is not lost.
  useLayoutEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") props.onClose();
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [props.onClose]);
  return (
    <div
      class="modal-backdrop"
      onClick={(event) => {
        if (event.target === event.currentTarget) props.onClose();
      }}
    >
      <div class="modal" role="dialog" aria-label={props.title} {...props.drop}>
        <div class="modal-head">
          <span class="modal-title">{props.title}</span>
          {props.note && <span class="modal-note">{props.note}</span>}
        </div>
        <div class="modal-body">{props.children}</div>
        <div class="modal-foot">{props.foot}</div>
      </div>
    </div>
  );
}
