import type { Signal } from "@preact/signals";

import { gridSizeFromInput } from "./Preferences";
import type { StudioApp } from "./StudioApp";

function Toggle({ label, title, value }: { label: string; title: string; value: Signal<boolean> }) {
  return (
    <label class="check" title={title}>
      <input type="checkbox" checked={value.value} onChange={(event) => (value.value = event.currentTarget.checked)} />
      {label}
    </label>
  );
}

export function StageBar({ app }: { app: StudioApp }) {
  const { studio, mode, grid } = app;
  const lastEdit = studio.lastEdit;
  // Read through the version, so that the bar follows the active scene.
  const onStartScene = studio.version.value >= 0 && studio.scene?.id === studio.project.startScene;
  const hint = lastEdit !== "" ? `直前の編集: ${lastEdit}`
    : mode.value === "edit" ? "プレビュー内をクリックすると、その部品を選べます" : "実機と同じ挙動です";
  return (
    <div class="stage-bar">
      <div class="mode-switch" role="group">
        <button class={mode.value === "edit" ? "active" : ""} aria-pressed={mode.value === "edit"}
          title="時間を止めて、クリックで選択・調整する" onClick={() => (mode.value = "edit")}>編集</button>
        <button class={mode.value === "play" ? "active" : ""} aria-pressed={mode.value === "play"}
          title="実機と同じように動かす" onClick={() => (mode.value = "play")}>プレイ</button>
      </div>
      {/* A group with a caption beside it: WebKitGTK draws a fieldset's legend above its boxes whatever its style. */}
      <div class="bar-group" role="group" aria-labelledby="bar-show" title="プレビューに何を出すか">
        <span class="bar-caption" id="bar-show">表示</span>
        <Toggle label="判定" title="判定枠を出す。出している間は判定が手前として掴めます" value={app.showHotspots} />
        <Toggle label="隠れ" title="進行してから出てくるウィンドウも、薄く出して編集できるようにする。プレイでは出ません" value={app.showHidden} />
        <Toggle label="色調整" title="tintable なレイヤーに色を掛けて、実機 Config の色スライダーの見え方を確かめる" value={app.tintTest} />
      </div>
      <div class="bar-group" role="group" aria-labelledby="bar-grid" title="画面の座標に引く目盛り。ウィンドウの中のものも、この線に合わせて吸います">
        <span class="bar-caption" id="bar-grid">グリッド</span>
        <label class="check">
          <input type="checkbox" checked={grid.value.show} onChange={(event) => app.setGrid({ ...grid.value, show: event.currentTarget.checked })} />
          出す
        </label>
        <input class="grid-size" type="number" min={1} step={1} value={grid.value.size} title="目盛りの間隔（画面の座標での px）"
          onChange={(event) => {
            const size = gridSizeFromInput(event.currentTarget.value);
            event.currentTarget.value = String(size);
            app.setGrid({ ...grid.value, size });
          }} />
        <label class="check" title="掴んで動かしたとき、基準点を目盛りに合わせる">
          <input type="checkbox" checked={grid.value.snap} onChange={(event) => app.setGrid({ ...grid.value, snap: event.currentTarget.checked })} />
          吸着
        </label>
      </div>
      <button title="ゲージとステートを初期値へ戻す（このシーンのまま）" onClick={() => app.preview.restart()}>最初から</button>
      {!onStartScene && <button title="最初のシーンへ移り、ゲージとステートを初期値へ戻す" onClick={() => app.preview.restartFromTitle()}>タイトルから</button>}
      <span class="soft last-edit" title={hint}>{hint}</span>
      <Toggle label="検証結果" title="参照切れや矛盾の一覧を開く" value={app.validationShown} />
    </div>
  );
}
