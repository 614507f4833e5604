import type { DialogControl, DialogDoc } from "../../../engine/content/types";
import { EditOps } from "../../ops/EditOps";
import type { StudioStore } from "../../store/StudioStore";
import { UiActionEditor } from "../controls/UiActionEditor";
import { FieldRows } from "../fields/FieldRows";
import { rows, type FieldRow, type NumberRow } from "../fields/FieldRow";
import { foundRecord, recordOf } from "../fields/RecordRef";
import { entityOptions } from "./choices";
import { idRow, entityRow, usedByRow } from "./entityHead";

const LOOK: [label: string, key: string, step: string][] = [
  ["見出し 文字サイズ", "titleSize", "見出しサイズ"],
  ["見出し 上端Y(px)", "titleY", "見出しY"],
  ["中身 開始X(px)", "bodyX", "中身X"],
  ["中身 開始Y(px)", "bodyY", "中身Y"],
  ["ボタン 幅(px・0で自動)", "buttonW", "ボタン幅"],
  ["ボタン 高さ(px・0で既定)", "buttonH", "ボタン高"],
  ["ボタン 間隔(px)", "buttonGap", "ボタン間隔"],
  ["ボタン 文字サイズ", "buttonLabelSize", "ボタン文字サイズ"],
  ["説明文 文字サイズ", "textSize", "説明文サイズ"],
];

const ADDS: [label: string, type: string][] = [
  ["説明文", "text"],
  ["音量", "volume"],
  ["色調整", "tint"],
  ["設定", "setting"],
  ["難易度", "difficulty"],
  ["ボタン", "button"],
];

const KIND_NAMES: Record<string, string> = { text: "説明文", volume: "音量スライダー", tint: "色調整", setting: "設定のトグル", difficulty: "難易度の選択", button: "ボタン" };

function controlRows(store: StudioStore, dialog: DialogDoc, control: DialogControl, index: number): FieldRow[] {
  const at = foundRecord(() => store.project.ui?.dialogs.find((candidate) => candidate.id === dialog.id)?.controls[index]);
  switch (control.type) {
    case "text":
      return [{ control: "text", label: "文", at, key: "text", step: "説明文" }];
    case "volume":
      return [
        { control: "text", label: "表示名", at, key: "label", step: "表示名" },
        {
          control: "select",
          label: "対象",
          at,
          key: "category",
          step: "音量の対象",
          options: [
            { label: "全体", value: "master" },
            { label: "効果音", value: "se" },
            { label: "AMB", value: "amb" },
          ],
        },
      ];
    case "tint":
    case "difficulty":
      return [{ control: "text", label: "表示名", at, key: "label", step: "表示名" }];
    case "setting":
      return (store.project.settings ?? []).length > 0
        ? [{ control: "select", label: "設定", at, key: "id", step: "設定の指定", options: entityOptions(store.project.settings) }]
        : [{ control: "hint", tone: "bad", text: "先に「設定値」を1つ作ってください。" }];
    case "button":
      return [
        { control: "text", label: "表示名", at, key: "label", step: "表示名" },
        { control: "custom", render: () => <UiActionEditor at={at} actionKey="action" /> },
      ];
  }
}

export function dialogForm(store: StudioStore, dialog: DialogDoc): FieldRow[] {
  const at = recordOf(dialog);
  const count = dialog.controls.length;
  return rows([
    { control: "section", label: "ダイアログ", hint: "見出し・閉じるボタン・背景クリックで閉じる動きは、どのダイアログにも共通です。" },
    { control: "text", label: "見出し", at, key: "title", step: "ダイアログの見出し" },
    idRow("dialog", dialog.id),
    usedByRow("dialog", dialog.id),
    { control: "number", label: "幅（画面比）", at, key: "width", step: "ダイアログの幅", stepSize: 0.02, min: 0.1, max: 1 },
    { control: "check", label: "閉じられる", at, key: "dismissable", step: "閉じられるか", rule: "falseOrRemove", shown: true },
    { control: "number", label: "ボタンの列数（0で縦1列）", at, key: "buttonColumns", step: "ボタンの列数", min: 0, rule: "removeZero", hint: "1 以上でボタンを格子に並べます。" },
    { control: "picture", label: "枠の画像", at, key: "frameImage", part: "panel", step: "枠の画像", clearStep: "枠画像を外す", emptyText: "（既定の色パネル）" },
    { control: "picture", label: "ボタン画像", at, key: "buttonImage", part: "button", step: "ボタンの画像", clearStep: "ボタン画像を外す", emptyText: "（既定／プロジェクト共通）" },
    { control: "picture", label: "見出しアイコン（横に置く）", at, key: "titleIcon", part: "button", step: "見出しアイコン", clearStep: "見出しアイコンを外す", hint: "見出しの横に小さく描くアイコンです。" },
    { control: "section", label: "見た目・配置" },
    { control: "number", label: "パネル 幅(px・0で自動)", at, key: "panelW", step: "パネル幅", min: 0, rule: "removeZero" },
    { control: "number", label: "パネル 高さ(px・0で自動)", at, key: "panelH", step: "パネル高", min: 0, rule: "removeZero" },
    { control: "number", label: "中央からのずらし X(px)", at, key: "offsetX", step: "ダイアログのずらしX", rule: "removeZero" },
    { control: "number", label: "中央からのずらし Y(px)", at, key: "offsetY", step: "ダイアログのずらしY", rule: "removeZero" },
    {
      control: "select",
      label: "見出しの揃え",
      at,
      key: "titleAlign",
      step: "見出しの揃え",
      options: [
        { label: "左", value: "left" },
        { label: "中央", value: undefined },
        { label: "右", value: "right" },
      ],
    },
    ...LOOK.map(([label, key, step]): NumberRow => ({ control: "number", label, at, key, step, min: 0, rule: "removeZero" })),
    { control: "text", label: "下部の閉じる文言", at, key: "closeLabel", step: "閉じる文言", rule: "removeEmpty" },
    { control: "section", label: "中身" },
    {
      control: "custom",
      render: () => (
        <div class="inline-line">
          {ADDS.map(([label, type]) => (
            <button type="button" key={type} onClick={() => EditOps.addDialogControl(store, dialog.id, type)}>
              ＋ {label}
            </button>
          ))}
        </div>
      ),
    },
    ...dialog.controls.map(
      (control, index): FieldRow => ({
        control: "custom",
        render: () => (
          <div class="effect-card">
            <div class="sub-head">
              <span>
                {index + 1}. {KIND_NAMES[control.type] ?? control.type}
              </span>
              <button type="button" class="icon" title="上へ" disabled={index === 0} onClick={() => EditOps.moveDialogControl(store, dialog.id, index, -1)}>
                ↑
              </button>
              <button type="button" class="icon" title="下へ" disabled={index === count - 1} onClick={() => EditOps.moveDialogControl(store, dialog.id, index, 1)}>
                ↓
              </button>
              <button type="button" class="icon remove" title="項目を削除" onClick={() => EditOps.removeDialogControl(store, dialog.id, index)}>
                ×
              </button>
            </div>
            <FieldRows rows={controlRows(store, dialog, control, index)} />
          </div>
        ),
      }),
    ),
    entityRow({ word: "ダイアログ", duplicate: () => EditOps.duplicateDialog(store, dialog.id), remove: () => EditOps.removeDialog(store, dialog.id) }),
  ]);
}
