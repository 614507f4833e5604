/** A check box whose change runs an edit operation (which records its own step) instead of writing a key. */
export function OpCheck(props: { label: string; checked: boolean; run(): void; hint?: string }) {
  return (
    <div class="field check" data-control="opCheck">
      <label>
        <input type="checkbox" checked={props.checked} onChange={props.run} />
        <span>{props.label}</span>
      </label>
      {props.hint && <div class="hint">{props.hint}</div>}
    </div>
  );
}
