import { useState } from "preact/hooks";
import { Icon } from "../../shell/icons";

export interface EntityRowProps {
  /** The item word: "ゲージ", "アクション", … */
  word: string;
  /** Places that point at the item; a positive count is named before deleting. */
  refCount?: number;
  duplicate?: () => void;
  remove: () => void;
}

/** Duplicate and delete, the delete asking first. */
export function EntityRow({ word, refCount, duplicate, remove }: EntityRowProps) {
  const [asking, setAsking] = useState(false);
  if (asking) {
    return (
      <div class="entity-row asking" data-control="entityRow">
        <span>
          {refCount !== undefined && refCount > 0 && `他から ${refCount} か所で参照されています。`}
          削除しますか？
        </span>
        <button
          type="button"
          class="danger"
          onClick={() => {
            setAsking(false);
            remove();
          }}
        >
          削除する
        </button>
        <button type="button" onClick={() => setAsking(false)}>
          やめる
        </button>
      </div>
    );
  }
  return (
    <div class="entity-row" data-control="entityRow">
      {duplicate && (
        <button type="button" onClick={duplicate}>
          <Icon name="duplicate" size={14} /> {word}を複製
        </button>
      )}
      <button type="button" class="danger" onClick={() => setAsking(true)}>
        {word}を削除
      </button>
    </div>
  );
}
