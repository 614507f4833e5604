import type { WindowDoc } from "../../../engine/content/types";
import { EditOps } from "../../ops/EditOps";
import type { StudioStore } from "../../store/StudioStore";
import { rectOf } from "../../../engine/runtime/layout/documentValues";
import { centred } from "../../ops/centring";
import { centreRow } from "../controls/CentreRow";
import { OpCheck } from "../controls/OpCheck";
import { RectEditor } from "../controls/RectEditor";
import { rows, type FieldRow } from "../fields/FieldRow";
import { childRecord, foundRecord } from "../fields/RecordRef";
import { entityRow, idRow, usedByRow } from "./entityHead";

/** Centres the window on the screen, keeping its rectangle in its own unit. */
function centreWindow(window: WindowDoc, horizontal: boolean): void {
  const rect = rectOf(window.rect);
  const placed = centred({ anchor: window.anchor, pivot: window.pivot, stretch: window.stretch, ...rect }, horizontal);
  window.anchor = placed.anchor;
  window.pivot = placed.pivot;
  window.rect = { x: placed.x, y: placed.y, w: placed.w ?? rect.w, h: placed.h ?? rect.h };
}

export function windowForm(store: StudioStore, window: WindowDoc): FieldRow[] {
  const { project } = store;
  const at = foundRecord(() => store.windowById(window.id));
  const common = store.isCommonWindow(window.id);
  const px = window.rectUnit === "px";
  const vw = project.meta.virtualWidth;
  const vh = project.meta.virtualHeight;
  return rows([
    { control: "section", label: "ウィンドウ" },
    idRow("window", window.id),
    usedByRow("window", window.id),
    { control: "text", label: "表示名", at, key: "title", step: "ウィンドウ名" },
    {
      control: "custom",
      render: () => (
        <OpCheck
          label="共通にする"
          checked={common}
          run={() => EditOps.setWindowCommon(store, window.id, !common)}
          hint={`共通ウィンドウはすべてのシーンに重ねて出ます。${common ? "" : "当たり判定とアクションのボタンはシーンごとのものなので、移すときに外れます。"}`}
        />
      ),
    },
    common && {
      control: "check",
      label: "ポップアップにする（ダイアログ）",
      at,
      key: "popup",
      step: "ポップアップにする",
      write: (record, on) => {
        if (on) record.popup = true;
        else {
          delete record.popup;
          delete record.dismissable;
        }
      },
      hint: "ボタンで開くまで隠れていて、開くと手前に出て後ろを止めます。",
    },
    common && window.popup && { control: "check", label: "背景クリックで閉じる", at, key: "dismissable", step: "背景で閉じる", rule: "falseOrRemove", shown: true, hint: "オフのときは「ポップアップを閉じる」ボタンでだけ閉じます。" },
    { control: "section", label: px ? "配置（仮想px）" : "配置（画面比 0〜1）" },
    {
      control: "select",
      label: "単位",
      at,
      key: "rectUnit",
      step: "ウィンドウの単位",
      options: [
        { label: "画面比（0〜1）", value: "fraction" },
        { label: "ピクセル（仮想px）", value: "px" },
      ],
      current: () => (px ? "px" : "fraction"),
      write: (record, unit) => {
        const rect = record.rect as WindowDoc["rect"];
        if (unit === "px" && !px) {
          Object.assign(rect, { x: Math.round(rect.x * vw), y: Math.round(rect.y * vh), w: Math.round(rect.w * vw), h: Math.round(rect.h * vh) });
          record.rectUnit = "px";
        } else if (unit !== "px" && px) {
          Object.assign(rect, { x: rect.x / vw, y: rect.y / vh, w: rect.w / vw, h: rect.h / vh });
          delete record.rectUnit;
        }
      },
      hint: `画面の大きさは ${vw}×${vh} です。`,
    },
    {
      control: "custom",
      render: () => (
        <button
          type="button"
          title="ウィンドウを設計キャンバスと同じ大きさにします（枠の絵を等倍で見せるため）"
          onClick={() =>
            store.edit("キャンバスサイズに合わせる", () => {
              if (window.rectUnit !== "px") {
                window.rect.x = Math.round(window.rect.x * vw);
                window.rect.y = Math.round(window.rect.y * vh);
              }
              window.rectUnit = "px";
              window.rect.w = window.canvas.w;
              window.rect.h = window.canvas.h;
            })
          }
        >
          キャンバスに合わせる
        </button>
      ),
    },
    centreRow(store, "画面の中央へ", "画面の中央に置く", (horizontal) => centreWindow(at.take() as unknown as WindowDoc, horizontal)),
    { control: "custom", render: () => <RectEditor rect={childRecord(at, "rect")} placement={at} parent={px ? { w: vw, h: vh } : { w: 1, h: 1 }} stepSize={px ? 1 : 0.005} /> },
    { control: "section", label: "設計キャンバス（px）", hint: "絵を描くときの基準の大きさです（例: メイン 800×1200、サブ 650×600 と 650×800）。" },
    {
      control: "select",
      label: "下地",
      at,
      key: "background",
      step: "ウィンドウの下地",
      options: [
        { label: "紙色（既定）", value: undefined },
        { label: "描かない（背景を透かす）", value: "none" },
        { label: "色を選ぶ", value: "#14191b" },
      ],
      current: () => (window.background === undefined ? undefined : window.background === "none" ? "none" : "#14191b"),
    },
    window.background !== undefined && window.background !== "none" && {
      control: "custom",
      render: () => (
        <div class="field" data-control="nativeColour" data-key="background">
          <input type="color" value={/^#[0-9a-f]{6}$/i.test(window.background ?? "") ? window.background : "#14191b"} onInput={(event) => store.edit("下地の色", () => (window.background = (event.currentTarget as HTMLInputElement).value))} />
        </div>
      ),
    },
    { control: "picture", label: "枠の画像", at, key: "frameImage", part: "panel", step: "枠の画像", clearStep: "枠画像を外す", hint: "ウィンドウ全体に、レイヤーの奥に描く枠の絵です。どの画角にも共通です。" },
    {
      control: "pair",
      label: "大きさ",
      names: ["幅", "高"],
      fields: [
        { control: "number", label: "幅", at: childRecord(at, "canvas"), key: "w", step: "キャンバス幅", stepSize: 1 },
        { control: "number", label: "高", at: childRecord(at, "canvas"), key: "h", step: "キャンバス高", stepSize: 1 },
      ],
    },
    { control: "condition", label: "表示条件", at, key: "visibleWhen", step: "ウィンドウの表示条件" },
    { control: "section", label: "オート速度（秒）" },
    {
      control: "check",
      label: "速度スライダーの値をそのまま使う（1往復=値×基準秒）",
      at,
      key: "strokeSeconds",
      step: "速度の決め方",
      write: (record, on) => {
        if (on) {
          record.strokeSeconds ??= 1.5;
          record.strokeSteps ??= 4;
        } else {
          delete record.strokeSeconds;
          delete record.strokeSteps;
        }
      },
    },
    window.strokeSeconds !== undefined && { control: "number", label: "1往復の基準秒（値1.0のとき）", at, key: "strokeSeconds", step: "1往復の基準秒", stepSize: 0.05, shown: 1.5 },
    window.strokeSeconds !== undefined && { control: "number", label: "1往復のステップ数", at, key: "strokeSteps", step: "1往復のステップ数", stepSize: 1, shown: 4, adjust: (value) => Math.max(1, Math.round(value)) },
    window.strokeSeconds !== undefined && { control: "number", label: "最速時のゲージ係数", at, key: "gaugeSpeedAtFast", step: "最速時のゲージ係数", stepSize: 0.05, shown: 1 },
    window.strokeSeconds === undefined && { control: "number", label: "slow", at: childRecord(at, "autoSpeed", () => ({ slow: 1, fast: 0.4 })), key: "slow", step: "オート速度", stepSize: 0.1, shown: 1 },
    window.strokeSeconds === undefined && {
      control: "number",
      label: "fast",
      at: childRecord(at, "autoSpeed", () => ({ slow: 1, fast: 0.4 })),
      key: "fast",
      step: "オート速度",
      stepSize: 0.1,
      shown: 0.4,
      hint: "スライダーの位置 0〜1 で slow と fast の間を動きます。秒数が小さいほど速くなります。",
    },
    {
      control: "custom",
      render: () => (
        <div class="inline-line">
          <button type="button" onClick={() => EditOps.addLayer(store, window.id)}>
            ＋ レイヤー
          </button>
          <button type="button" onClick={() => EditOps.addHotspot(store, window.id)}>
            ＋ 当たり判定
          </button>
          <button type="button" onClick={() => EditOps.addButton(store, window.id)}>
            ＋ ボタン
          </button>
        </div>
      ),
    },
    { control: "hint", text: "複製するとレイヤー・当たり判定・ボタン・画角ごと写し、すぐ後ろに置きます。" },
    entityRow({ word: "ウィンドウ", duplicate: () => EditOps.duplicateWindow(store, window.id), remove: () => EditOps.removeWindow(store, window.id) }),
  ]);
}
