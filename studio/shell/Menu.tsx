import type { ComponentChildren } from "preact";
import { useEffect } from "preact/hooks";

import { formatReport } from "../../engine/sim/selfCheck/formatReport";
import { downloadProject, showContentView } from "./flows/contentFlows";
import { chooseDialogueCsv, exportDialogueCsv } from "./flows/dialogueCsvFlows";
import { exportGame, exportWebGame } from "./flows/exportFlow";
import { newProject, openProjectFolder } from "./flows/projectFolderFlows";
import { reloadAssets } from "./flows/reloadAssetsFlow";
import type { StudioApp } from "./StudioApp";

interface Props {
  app: StudioApp;
  onClose: () => void;
}

const SHORTCUTS: [string, string][] = [
  ["元に戻す", "Ctrl+Z"],
  ["やり直す", "Ctrl+Y"],
  ["保存", "Ctrl+S"],
  ["選んだものを複製", "Ctrl+D"],
  ["選んだものを削除", "Delete"],
  ["階層の絞り込み", "Ctrl+F"],
  ["ペインの開閉", "F1 / F2"],
  ["プロジェクト内を検索", "Ctrl+Shift+F"],
];

function Caption({ children }: { children: ComponentChildren }) {
  return (
    <>
      <div class="menu-separator" role="separator" />
      <div class="menu-caption">{children}</div>
    </>
  );
}

/** The "more" menu; every item closes it before it acts, and so does Escape. */
export function Menu({ app, onClose }: Props) {
  const busy = app.busy.value;
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== "Escape") return;
      event.preventDefault();
      onClose();
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [onClose]);
  const item = (label: string, act: () => void, disabled = false) => (
    <button class="menu-item" role="menuitem" disabled={disabled} onClick={() => {
      onClose();
      act();
    }}>{label}</button>
  );
  const showSelfTest = () => app.message.show("Core 自己テスト", formatReport(app.preview.runSelfCheck()));
  return (
    <>
      <div class="menu-backdrop" onClick={onClose} />
      <div class="menu" role="menu">
        {item(busy ? "読み込み中…" : "素材を再読込", () => void reloadAssets(app), busy)}
        {item("自己テストを見る", showSelfTest, !app.preview.ready.value)}
        {item("プロジェクト内を検索", () => app.openSidePane("search"))}
        {item("作業の履歴", () => app.openSidePane("history"))}
        {app.desktop && item("以前の版…", () => app.openSidePane("versions"))}
        <Caption>ファイル</Caption>
        {app.desktop ? (
          <>
            {item("新しいプロジェクト…", () => void newProject(app), busy)}
            {item("フォルダを開く…", () => void openProjectFolder(app))}
            {item("保存される内容を見る", () => showContentView(app))}
            {item("ゲームを書き出す（リリース・配布用）…", () => void exportGame(app, true), busy)}
            {item("ゲームを書き出す（確認用・中身が見える）…", () => void exportGame(app, false), busy)}
            {item("ゲームを書き出す（Web 版）…", () => void exportWebGame(app), busy)}
            {item("スマホで試す…", () => app.phonePreview.show(), app.phonePreview.open.value)}
          </>
        ) : (
          <>
            {item("ダウンロード", () => downloadProject(app))}
            {item("書き出す", () => showContentView(app))}
          </>
        )}
        <Caption>会話（CSV）</Caption>
        {item("会話をCSVから取り込み…", () => chooseDialogueCsv(app))}
        {item("会話をCSVに書き出す", () => void exportDialogueCsv(app))}
        <Caption>エディタ設定</Caption>
        {item(app.theme.value === "light" ? "ダークにする" : "ライトにする", () => app.setTheme(app.theme.value === "light" ? "dark" : "light"))}
        <label class={`menu-item menu-check${app.desktop ? "" : " disabled"}`}>
          <input type="checkbox" checked={app.autosaveOn.value} disabled={!app.desktop}
            onChange={(event) => app.setAutosave(event.currentTarget.checked)} />
          自動保存{!app.desktop && <span class="dim">（デスクトップ版のみ）</span>}
        </label>
        <Caption>ショートカット</Caption>
        {SHORTCUTS.map(([label, keys]) => (
          <div class="menu-shortcut" key={label}><span>{label}</span><kbd>{keys}</kbd></div>
        ))}
      </div>
    </>
  );
}
