import { useState } from "preact/hooks";
import type { RefKind } from "../../../engine/content/references/RefKind";
import { EditOps } from "../../ops/EditOps";
import { idError } from "../../ops/idRule";
import { useForm } from "../fields/FormContext";

export type IdFieldProps =
  | { id: string; kind: RefKind }
  /** A part or view id: checked against its siblings, then stored by the form's own step. */
  | { id: string; siblings: readonly string[]; store(id: string): void };

/**
 * The id of an entity, taken when committed (Enter or leaving the box). Ids that others point at are
 * renamed together with every reference; the reason a text cannot be the id shows below it.
 */
export function IdField(props: IdFieldProps) {
  const form = useForm();
  const [text, setText] = useState(props.id);
  const [error, setError] = useState<string | undefined>(undefined);
  const count = "kind" in props ? EditOps.refCount(form.store, props.kind, props.id) : 0;
  const commit = () => {
    if (text === props.id) {
      setError(undefined);
      return;
    }
    if ("kind" in props) {
      setError(EditOps.renameId(form.store, props.kind, props.id, text));
      return;
    }
    const reason = idError(text, props.siblings.filter((id) => id !== props.id));
    setError(reason);
    if (!reason && text.trim() !== props.id) props.store(text.trim());
  };
  return (
    <div class="field" data-control="id">
      <div class="field-label">ID</div>
      <input
        type="text"
        class="mono"
        value={text}
        spellcheck={false}
        onInput={(event) => setText((event.currentTarget as HTMLInputElement).value)}
        onKeyDown={(event) => {
          if (event.key === "Enter") commit();
        }}
        onBlur={commit}
      />
      {error ? <div class="hint bad">{error}</div> : count > 0 && <div class="hint">この ID は {count} か所から指されています。書き換えると一緒に直します。</div>}
    </div>
  );
}
