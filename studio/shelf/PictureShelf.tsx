import { resolveAssetUrl } from "../../engine/content/assetSource";
import type { ManifestRecord } from "../../engine/content/types";
import { invoke, isDesktop } from "../../engine/shell/shell";
import { PICTURE_DRAG_TYPE } from "../pickers/importPictures";
import type { StudioApp } from "../shell/StudioApp";
import { pictureUses } from "./pictureUses";

function byGroup(pictures: readonly ManifestRecord[]): [string, ManifestRecord[]][] {
  const groups = new Map<string, ManifestRecord[]>();
  for (const picture of pictures) groups.set(picture.scene, [...(groups.get(picture.scene) ?? []), picture]);
  return [...groups.entries()].sort(([a], [b]) => a.localeCompare(b));
}

/**
 * The project's pictures by group, each with its size and the places that draw it; pictures nothing draws
 * are marked. A picture dragged onto the stage becomes a layer there, onto a picture slot its picture.
 */
export function PictureShelf({ app }: { app: StudioApp }) {
  const pictures = app.preview.pictures.value;
  // Read with the documents, so that the uses follow every edit.
  void app.studio.changeCount;
  const uses = pictureUses(app.studio.project, app.studio.scenes, pictures.map((picture) => picture.id));
  const showFolder = (group: string) => void invoke("show_folder", { relPath: group === "" ? "assets" : `assets/${group}` }).catch((error: unknown) => app.fail(error, 7000));
  if (pictures.length === 0) return <p class="pane-note">assets/ に画像がありません。ファイルをウィンドウに落とすと取り込めます。</p>;
  return (
    <div class="picture-shelf">
      {byGroup(pictures).map(([group, records]) => (
        <section key={group} class="shelf-group" data-group={group}>
          <div class="shelf-head">
            <span class="shelf-title">{group === "" ? "assets/ 直下" : group}</span>
            <span class="dim">{records.length}枚</span>
            <span class="spacer" />
            {isDesktop() && (
              <button type="button" title={`assets/${group} をファイルマネージャーで開きます`} onClick={() => showFolder(group)}>
                フォルダで開く
              </button>
            )}
          </div>
          <div class="shelf-grid">
            {records.map((picture) => {
              const places = uses.get(picture.id) ?? [];
              return (
                <div
                  key={picture.id}
                  class={places.length === 0 ? "shelf-picture unused" : "shelf-picture"}
                  data-id={picture.id}
                  draggable
                  title={`${picture.id}　${picture.w} × ${picture.h}\n${places.length === 0 ? "どこにも使われていません" : `使われている所: ${places.join("、")}`}`}
                  onDragStart={(event) => {
                    event.dataTransfer?.setData(PICTURE_DRAG_TYPE, picture.id);
                    if (event.dataTransfer) event.dataTransfer.effectAllowed = "copy";
                  }}
                >
                  <img src={resolveAssetUrl(picture.src)} loading="lazy" alt="" draggable={false} />
                  <span class="shelf-name">{picture.name}</span>
                  <span class="shelf-size dim">
                    {picture.w}×{picture.h}
                  </span>
                  <span class={places.length === 0 ? "shelf-uses bad" : "shelf-uses dim"}>{places.length === 0 ? "未使用" : `${places.length}か所`}</span>
                </div>
              );
            })}
          </div>
        </section>
      ))}
    </div>
  );
}
