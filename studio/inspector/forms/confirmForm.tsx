import type { StudioStore } from "../../store/StudioStore";
import { rows, type FieldRow, type NumberRow } from "../fields/FieldRow";
import { childRecord, recordOf } from "../fields/RecordRef";
import { confirmPopupOptions } from "./choices";

const SIZES: [label: string, key: string, step: string][] = [
  ["パネル 幅(px・0で自動)", "panelW", "確認パネル幅"],
  ["パネル 高さ(px・0で自動)", "panelH", "確認パネル高"],
  ["メッセージ 上端Y(px・0で自動)", "messageY", "確認メッセージY"],
  ["メッセージ 文字サイズ", "messageSize", "確認メッセージサイズ"],
  ["ボタン 幅(px・0で自動)", "buttonW", "確認ボタン幅"],
  ["ボタン 高さ(px・0で既定)", "buttonH", "確認ボタン高"],
  ["ボタン 間隔(px・0で既定)", "buttonGap", "確認ボタン間隔"],
  ["ボタン 下端からの位置(px・0で既定)", "buttonBottom", "確認ボタン位置"],
  ["ボタン 文字サイズ(0で既定)", "buttonLabelSize", "確認ボタン文字サイズ"],
];

export function confirmForm(store: StudioStore): FieldRow[] {
  const { project } = store;
  // Every change makes the common UI and its confirmation record when they are not there yet.
  const ui = childRecord(recordOf(project), "ui", () => ({ dialogs: [] }));
  const confirm = childRecord(ui, "confirm");
  const popups = (project.ui?.windows ?? []).filter((window) => window.popup);
  const builtIn = !project.ui?.confirmPopup;
  return rows([
    { control: "section", label: "確認ポップアップ", hint: "別の画面へ移るときなどに出す確認の共通の見た目です。文と行き先は、確認を出すボタンの側で決めます。" },
    { control: "section", label: "出し方" },
    {
      control: "select",
      label: "確認の出し方",
      at: ui,
      key: "confirmPopup",
      step: "確認の出し方",
      options: confirmPopupOptions("組み込みの確認パネル（下の見た目）", popups),
      hint: "ポップアップにすると、そのウィンドウが問いを出します。確認メッセージ役の文字レイヤーと、動作が「確認: はい」「確認: いいえ」のボタンを置いてください。",
    },
    builtIn && { control: "section", label: "組み込みパネルの見た目" },
    builtIn && { control: "text", label: "「はい」の文言（空で「はい」）", at: confirm, key: "yesLabel", step: "はいの文言", rule: "removeEmpty" },
    builtIn && { control: "text", label: "「いいえ」の文言（空で「いいえ」）", at: confirm, key: "noLabel", step: "いいえの文言", rule: "removeEmpty" },
    builtIn && { control: "picture", label: "枠の画像", at: confirm, key: "frameImage", part: "panel", step: "確認の枠画像", clearStep: "枠画像を外す", emptyText: "（既定の色パネル）" },
    builtIn && { control: "picture", label: "ボタン画像", at: confirm, key: "buttonImage", part: "button", step: "確認のボタン画像", clearStep: "ボタン画像を外す", emptyText: "（既定／プロジェクト共通）" },
    { control: "section", label: "大きさ・位置", hint: "パネルは既定で中央に出て、プレビューでドラッグして動かせます。0 は自動です。" },
    ...SIZES.map(([label, key, step]): NumberRow => ({ control: "number", label, at: confirm, key, step, min: 0, rule: "removeZero" })),
    { control: "number", label: "中央からのずらし X(px)", at: confirm, key: "offsetX", step: "確認のずらしX", rule: "removeZero" },
    { control: "number", label: "中央からのずらし Y(px)", at: confirm, key: "offsetY", step: "確認のずらしY", rule: "removeZero" },
  ]);
}
