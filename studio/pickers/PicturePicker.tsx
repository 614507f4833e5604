import { useLayoutEffect, useRef, useState } from "preact/hooks";
import { resolveAssetUrl } from "../../engine/content/assetSource";
import type { ManifestRecord } from "../../engine/content/types";
import { isDesktop } from "../../engine/shell/shell";
import { importLines, importPictures, pictureDropTarget } from "./importPictures";
import { listPictures } from "./pictureCandidates";
import { Modal } from "./Modal";
import type { PictureRequest } from "./PickerRequest";

/** A grid of the pictures the scene can load; pressing one picks it. Arrow keys move between them. */
export function PicturePicker(props: { manifest: readonly ManifestRecord[]; groups: readonly string[]; request: PictureRequest; onClose(): void }) {
  const { request } = props;
  const [search, setSearch] = useState("");
  const [onlyMatching, setOnlyMatching] = useState(true);
  // The picture under the pointer (or keyboard focus) is shown large beside the grid.
  const [looked, setLooked] = useState<string | null>(null);
  const [manifest, setManifest] = useState(props.manifest);
  const [imported, setImported] = useState<{ text: string; bad: boolean }[] | null>(null);
  const searchBox = useRef<HTMLInputElement>(null);
  useLayoutEffect(() => searchBox.current?.focus(), []);
  const listing = listPictures(manifest, { part: request.part, windowId: request.windowId ?? "", groups: request.groups ?? props.groups, search, onlyMatching });
  const pick = (id: string | null) => {
    props.onClose();
    request.onPick(id);
  };
  // One picture taken in is the one the author meant for this slot; several stay on show to choose from.
  const takeIn = () => {
    setImported(null);
    importPictures((request.groups ?? props.groups)[0] ?? "common").then(
      (result) => {
        if (result === null) return;
        if (result.pictures.length > 0) setManifest(result.manifest);
        if (result.pictures.length === 1 && result.refused.length === 0) {
          pick(result.pictures[0]!.id);
          return;
        }
        setSearch("");
        setOnlyMatching(false);
        setImported(importLines(result));
      },
      (error: unknown) => setImported([{ text: error instanceof Error ? error.message : String(error), bad: true }]),
    );
  };
  const dropInto = pictureDropTarget(
    () => (request.groups ?? props.groups)[0] ?? "common",
    (id) => pick(id),
  );
  const onGridKey = (event: KeyboardEvent) => {
    const buttons = [...(event.currentTarget as HTMLElement).querySelectorAll<HTMLButtonElement>("button.picture")];
    const at = buttons.indexOf(document.activeElement as HTMLButtonElement);
    if (at < 0) return;
    const columns = Math.max(1, Math.round((event.currentTarget as HTMLElement).clientWidth / buttons[0]!.offsetWidth));
    const moves: Record<string, number> = { ArrowRight: 1, ArrowLeft: -1, ArrowDown: columns, ArrowUp: -columns };
    const move = moves[event.key];
    if (move === undefined) return;
    event.preventDefault();
    buttons[Math.max(0, Math.min(buttons.length - 1, at + move))]!.focus();
  };
  return (
    <Modal
      title="素材を選ぶ"
      note={
        request.part !== ""
          ? `部品「${request.part}」に合いそうなものを先に出しています（${listing.shown.length} / ${listing.candidates} 件）`
          : `このシーンで使える素材（${listing.shown.length} / ${listing.candidates} 件）`
      }
      onClose={props.onClose}
      drop={dropInto}
      foot={
        <>
          {request.current && <span class="dim">現在: {request.current}</span>}
          <button type="button" class="primary" onClick={props.onClose}>
            閉じる
          </button>
        </>
      }
    >
      <div class="picker-bar">
        <input ref={searchBox} type="search" placeholder="名前で検索" value={search} onInput={(event) => setSearch((event.currentTarget as HTMLInputElement).value)} />
        <label>
          <input type="checkbox" checked={onlyMatching} onChange={(event) => setOnlyMatching((event.currentTarget as HTMLInputElement).checked)} />
          この部品に合うものだけ
        </label>
        <button type="button" onClick={() => pick(null)}>
          割り当てを外す（何も描かない）
        </button>
        {isDesktop() && (
          <button type="button" data-action="importPictures" title="PNG・JPEG・WebP をプロジェクトに写して使えるようにします" onClick={takeIn}>
            取り込む…
          </button>
        )}
      </div>
      {imported && (
        <div class="picker-imported" role="status">
          {imported.map((line, index) => (
            <div key={index} class={line.bad ? "bad" : undefined}>
              {line.text}
            </div>
          ))}
        </div>
      )}
      {listing.fallback && request.part !== "" && <div class="hint">部品名「{request.part}」に合う素材が無かったので、全部を出しています。</div>}
      {listing.rest > 0 && <div class="hint">多いので先頭 300 件だけ出しています（あと {listing.rest} 件）。 名前で検索すると絞り込めます。</div>}
      {listing.hidden > 0 && (
        <div class="hint">
          絞り込みで {listing.hidden} 件が隠れています{search.trim() !== "" ? "（検索中）" : "（この部品に合うものだけ表示中）"}
          <button
            type="button"
            onClick={() => {
              setSearch("");
              setOnlyMatching(false);
            }}
          >
            すべて表示
          </button>
        </div>
      )}
      {listing.shown.length === 0 ? (
        <div class="hint">該当する素材がありません。検索条件を変えてください。</div>
      ) : (
        <div class="picture-browse">
          <div class="picture-grid" onKeyDown={onGridKey}>
            {listing.shown.map(({ entry }) => (
              <button
                type="button"
                key={entry.id}
                class={entry.id === request.current ? "picture current" : "picture"}
                title={`${entry.id}　${entry.w} × ${entry.h}`}
                data-id={entry.id}
                onClick={() => pick(entry.id)}
                onPointerEnter={() => setLooked(entry.id)}
                onFocus={() => setLooked(entry.id)}
              >
                <img src={resolveAssetUrl(entry.src)} loading="lazy" alt="" />
                <span class="picture-name">{entry.name}</span>
                <span class="picture-size dim">
                  {entry.w}×{entry.h}
                </span>
              </button>
            ))}
          </div>
          <PictureLook entry={listing.shown.find(({ entry }) => entry.id === (looked ?? request.current))?.entry} />
        </div>
      )}
    </Modal>
  );
}

/** The larger view of one picture, with its id and size; a hint until the pointer rests on one. */
function PictureLook({ entry }: { entry: ManifestRecord | undefined }) {
  return (
    <div class="picture-look" aria-live="polite">
      {entry ? (
        <>
          <img src={resolveAssetUrl(entry.src)} alt="" />
          <span class="picture-look-id mono">{entry.id}</span>
          <span class="dim">
            {entry.w} × {entry.h}
          </span>
        </>
      ) : (
        <span class="dim">絵の上にポインタを置くと、ここに大きく出ます</span>
      )}
    </div>
  );
}
