import type { Button, WindowDoc } from "../../../engine/content/types";
import { buttonActionKind } from "../../ops/buttonOps";
import { EditOps } from "../../ops/EditOps";
import type { StudioStore } from "../../store/StudioStore";
import { IdField } from "../controls/IdField";
import { RectEditor } from "../controls/RectEditor";
import { UiActionEditor } from "../controls/UiActionEditor";
import { rows, type FieldRow, type SelectOption } from "../fields/FieldRow";
import { childRecord, type RecordRef } from "../fields/RecordRef";
import { entityOptions, jumpToEntity } from "./choices";
import { entityRow } from "./entityHead";
import { laidOutRows, partGroupRows } from "./partGroupRows";
import { partRecord } from "./partRecord";

const KINDS = [
  { label: "シーンへ移動", value: "gotoScene" },
  { label: "アクションを実行", value: "action" },
  { label: "オートの ON/OFF", value: "toggleAuto" },
  { label: "オートを開始/停止（指定）", value: "setAuto" },
  { label: "オート速度を段階で変える（はやく/ゆっくり）", value: "autoSpeedStep" },
  { label: "オート速度の切替", value: "toggleSpeed" },
  { label: "手のリセット（手を離す）", value: "handReset" },
  { label: "共通UIの操作", value: "ui" },
];

const percent = (value: number) => Math.min(100, Math.max(0, value));

// The value of the entry that makes a new action; never stored, as choosing it runs the operation instead.
const NEW_ACTION = "\u0000new";

/** The scene's actions to run, after a blank that asks for one, and a last entry that makes a new one. */
function runnableActions(store: StudioStore, window: WindowDoc, index: number, viewIndex: number | undefined): SelectOption[] {
  const common = store.commonWindows.some((each) => each.id === window.id);
  return [
    { label: "（アクションを選ぶ）", value: "" },
    ...entityOptions(store.scene?.actions),
    ...(common ? [] : [{ label: "＋ 新しいアクション…", value: NEW_ACTION, run: () => void EditOps.newActionForButton(store, window.id, index, viewIndex) }]),
  ];
}

function actionRows(store: StudioStore, window: WindowDoc, button: Button, index: number, viewIndex: number | undefined, at: RecordRef): FieldRow[] {
  const action = childRecord(at, "action");
  const actions = entityOptions(store.scene?.actions);
  const repeatWith = { control: "select" as const, label: "繰り返すアクション（空で直前操作）", at: action, key: "action", step: "オートで繰り返す動作", options: [{ label: "（直前に押した操作を繰り返す）", value: undefined }, ...actions] };
  switch (button.action.type) {
    case "toggleAuto":
      return [
        { control: "text", label: "オートの系統（任意・例: left / right）", at: action, key: "track", step: "オートの系統", rule: "removeEmpty", hint: "空なら、ボタンごとに別のオートになります。" },
        { ...repeatWith, hint: "アクションを選ぶとそれを繰り返し、空ならこのウィンドウで直前に押した操作を繰り返します。" },
      ];
    case "setAuto":
      return [
        {
          control: "select",
          label: "このボタンの動作",
          at: action,
          key: "on",
          step: "開始/停止",
          options: [
            { label: "オート開始（ON）", value: true },
            { label: "オート停止（OFF）", value: false },
          ],
        },
        { control: "text", label: "オートの系統（開始と停止で同じ名前に）", at: action, key: "track", step: "オートの系統", rule: "removeEmpty" },
        { control: "select", label: "連動フラグ（任意）", at: action, key: "flag", step: "連動フラグ", options: [{ label: "（なし）", value: undefined }, ...entityOptions(store.project.flags)] },
        repeatWith,
      ];
    case "autoSpeedStep":
      return [
        { control: "number", label: "1回押すごとの増減", at: action, key: "delta", step: "速度の増減", stepSize: 0.05, shown: -0.25, hint: "速度は小さいほど速いので、はやくするならマイナスです。" },
        { control: "number", label: "クールダウン(ms)", at: action, key: "cooldownMs", step: "クールダウン", stepSize: 50, rule: "removeZero", hint: "この時間内の押下は無視します。" },
      ];
    case "ui":
      return [{ control: "custom", render: () => <UiActionEditor at={action} actionKey="action" /> }];
    case "action":
      return [
        { control: "select", label: "アクション", at: action, key: "id", step: "ボタンのアクション", options: runnableActions(store, window, index, viewIndex), jump: jumpToEntity("action") },
        {
          control: "select",
          label: "繰り返し押下",
          at,
          key: "repeat",
          step: "繰り返し押下の可否",
          options: [
            { label: "何度でも押せる", value: undefined },
            { label: "一度で消える（消費）", value: "consume" },
          ],
        },
      ];
    default:
      return [];
  }
}

export function buttonForm(store: StudioStore, window: WindowDoc, button: Button, index: number, viewIndex?: number): FieldRow[] {
  const at = partRecord(store, "button", window.id, index, viewIndex);
  const box = viewIndex === undefined ? window : window.views?.[viewIndex];
  const siblings = box?.buttons?.map((each) => each.id) ?? [];
  const groups = box?.groups ?? [];
  const groupIndex = groups.findIndex((group) => group.id === button.group);
  const group = groups[groupIndex];
  const toggles = button.action.type === "toggleAuto" || button.action.type === "toggleSpeed";
  const alt = button.action.type === "toggleSpeed" ? "速い" : "ON";
  const seIds = (store.project.audio ?? []).filter((sound) => sound.category === "se").map((sound) => sound.id);
  const rect = childRecord(at, "rect");
  return rows([
    { control: "section", label: "ボタン" },
    { control: "custom", render: () => <IdField key={button.id} id={button.id} siblings={siblings} store={(id) => store.edit("ボタンID", () => (at.take().id = id))} /> },
    { control: "text", label: "管理名（ツリー用・画面に出ません）", at, key: "name", step: "ボタン管理名", rule: "removeEmpty" },
    { control: "text", label: `表示テキスト${toggles ? "（OFF/遅い のとき）" : ""}（空で文字なし）`, at, key: "label", step: "ボタン表示テキスト", rows: 2 },
    toggles && { control: "text", label: `もう一方の表示（${alt} のとき・空で同じ）`, at, key: "labelAlt", step: "もう一方の表示", rows: 2, rule: "removeEmpty", hint: "空なら「：ON／OFF」のように状態を自動で付けます。" },
    { control: "number", label: "文字サイズ（0=自動）", at, key: "labelSize", step: "ボタン文字サイズ", stepSize: 1, min: 0, rule: "removeZero" },
    { control: "colour", label: "文字色", at, key: "labelColor", step: "ボタン文字色", rule: "removeEmpty", shown: "#26363a", reset: "文字色を既定に" },
    {
      control: "select",
      label: "行揃え",
      at,
      key: "labelAlign",
      step: "ボタン行揃え",
      options: [
        { label: "左", value: "left" },
        { label: "中央", value: undefined },
        { label: "右", value: "right" },
      ],
    },
    { control: "number", label: "文字の左右余白(0=既定4)", at, key: "labelPad", step: "文字の余白", min: 0, rule: "removeZero" },
    { control: "select", label: "押したときの音（省略で共通クリック音）", at, key: "se", step: "ボタンの音", options: [{ label: "（共通のクリック音）", value: undefined }, ...seIds.map((id) => ({ label: id, value: id }))] },
    { control: "picture", label: "ボタン画像（この個別）", at, key: "buttonImage", part: "button", step: "ボタン画像", clearStep: "ボタン画像を既定に戻す", clearText: "既定に戻す", emptyText: "（既定に従う）", blankText: "（自動描画に固定）", storeEmptyPick: true },
    { control: "picture", label: "アイコン（ボタンの端に出す）", at, key: "iconImage", part: "", step: "ボタンのアイコン", clearStep: "アイコンを外す" },
    button.iconImage !== undefined && {
      control: "select",
      label: "アイコンの位置",
      at,
      key: "iconSide",
      step: "アイコン位置",
      options: [
        { label: "左端", value: "left" },
        { label: "右端", value: undefined },
        { label: "文字の直後", value: "afterText" },
      ],
    },
    button.iconImage !== undefined && { control: "number", label: "アイコン幅(0=実寸)", at, key: "iconW", step: "アイコン幅", rule: "removeZero" },
    button.iconImage !== undefined && { control: "number", label: "高さ(0=実寸)", at, key: "iconH", step: "アイコン高", rule: "removeZero" },
    button.iconImage !== undefined && { control: "number", label: "アイコンのすき間(0=既定6)", at, key: "iconPad", step: "アイコンのすき間", min: 0, rule: "removeZero" },
    {
      control: "custom",
      render: () => (
        <div class="field" data-control="select" data-key="action">
          <div class="field-label">動作</div>
          <select value={buttonActionKind(button.action)} onChange={(event) => EditOps.setButtonAction(store, window.id, index, (event.currentTarget as HTMLSelectElement).value, viewIndex)}>
            {!KINDS.some((kind) => kind.value === buttonActionKind(button.action)) && <option value={button.action.type}>{button.action.type}</option>}
            {KINDS.map((kind) => (
              <option key={kind.value} value={kind.value}>
                {kind.label}
              </option>
            ))}
          </select>
        </div>
      ),
    },
    ...actionRows(store, window, button, index, viewIndex, at),
    ...partGroupRows(store, "button", window, groups, button.group, index, button.label || button.id, viewIndex),
    { control: "section", label: "矩形（キャンバス座標）" },
    ...(group && group.direction !== "none"
      ? [
          ...laidOutRows(store, window, group, groupIndex, viewIndex),
          {
            control: "pair" as const,
            label: "大きさ",
            names: ["幅", "高"] as [string, string],
            fields: [
              { control: "number" as const, label: "幅", at: rect, key: "w", step: "ボタンの幅", stepSize: 1 },
              { control: "number" as const, label: "高", at: rect, key: "h", step: "ボタンの高さ", stepSize: 1 },
            ] as [never, never],
          },
        ]
      : [{ control: "custom" as const, render: () => <RectEditor rect={rect} placement={at} parent={group ? { w: (group.w ?? window.canvas.w) - 2 * (group.padding ?? 0), h: (group.h ?? window.canvas.h) - 2 * (group.padding ?? 0) } : window.canvas} stepSize={1} /> }]),
    { control: "condition", label: "表示条件", at, key: "visibleWhen", step: "ボタンの表示条件" },
    { control: "condition", label: "押せる条件", at, key: "enabledWhen", step: "ボタンの有効条件" },
    {
      control: "number",
      label: "押せない時の透過率(%)",
      at,
      key: "disabledOpacity",
      step: "押せない時の透過率",
      stepSize: 5,
      min: 0,
      max: 100,
      display: (stored) => (typeof stored === "number" ? Math.round((1 - stored) * 100) : 0),
      write: (record, value) => {
        const clamped = percent(Number(value));
        if (clamped === 0) delete record.disabledOpacity;
        else record.disabledOpacity = 1 - clamped / 100;
      },
    },
    {
      control: "check",
      label: "実行後に薄くする（継続ボタン・押下は可能なまま）",
      at,
      key: "dimOnUse",
      step: "実行後に薄くする",
      write: (record, on) => {
        if (on) record.dimOnUse = true;
        else {
          delete record.dimOnUse;
          delete record.usedOpacity;
        }
      },
    },
    button.dimOnUse === true && {
      control: "number",
      label: "実行後の透過率(%)",
      at,
      key: "usedOpacity",
      step: "実行後の透過率",
      stepSize: 5,
      min: 0,
      max: 100,
      display: (stored) => (typeof stored === "number" ? Math.round((1 - stored) * 100) : 50),
      write: (record, value) => (record.usedOpacity = 1 - percent(Number(value)) / 100),
    },
    { control: "check", label: "会話中・ロック中でも押せる", at, key: "lockSafe", step: "会話中でも押せる", rule: "trueOrRemove" },
    entityRow({ word: "ボタン", duplicate: () => EditOps.duplicatePart(store, "button", window.id, index, viewIndex), remove: () => EditOps.removeButton(store, window.id, index, viewIndex) }),
  ]);
}
