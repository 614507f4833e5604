/**
 * A check box whose change runs an edit operation (which records its own step, or none when nothing
 * changes) instead of writing a key. The box shows the document again afterwards, so a change the
 * operation refused does not stay ticked.
 */
export function OpCheck(props: { label: string; checked: boolean; run(): void; hint?: string }) {
  return (
    <div class="field check" data-control="opCheck">
      <label>
        <input
          type="checkbox"
          checked={props.checked}
          onChange={(event) => {
            const box = event.currentTarget as HTMLInputElement;
            props.run();
            box.checked = props.checked;
          }}
        />
        <span>{props.label}</span>
      </label>
      {props.hint && <div class="hint">{props.hint}</div>}
    </div>
  );
}
