import type { ComponentChildren } from "preact";

/** A field: its label above its control, and an optional hint below. */
export function FieldFrame(props: { label: string; control: string; fieldKey?: string; hint?: string; title?: string; children: ComponentChildren }) {
  return (
    <div class="field" data-control={props.control} data-key={props.fieldKey} title={props.title}>
      {props.label !== "" && <div class="field-label">{props.label}</div>}
      {props.children}
      {props.hint && <div class="hint">{props.hint}</div>}
    </div>
  );
}
