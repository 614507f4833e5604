import { invoke, listen } from "../../../engine/shell/shell";
import type { StudioApp } from "../StudioApp";

export const BROWSER_CANNOT_EXPORT = "書き出しは デスクトップ版でだけ使えます";
const CHOOSE_PLACE = "置き場所を選んでください";
const SAVING = "保存しています";
const DONE_TOAST_MS = 7000;
const FAILED_TOAST_MS = 9000;
const BYTES_PER_MB = 1_048_576;

export interface ExportResult {
  dest: string;
  exe: string;
  files: number;
  bytes: number;
}

/** What the host reports of a web game: the folder and the zip beside it. */
export interface WebExportResult {
  dest: string;
  zip: string;
  files: number;
  bytes: number;
  zipBytes: number;
}

const megabytesOf = (bytes: number) => (bytes / BYTES_PER_MB).toFixed(1);

export function exportToast(result: ExportResult, release: boolean): string {
  return `${result.exe} を書き出しました（${release ? "リリース" : "確認用"}・データ${result.files}件・計${megabytesOf(result.bytes)}MB）`;
}

/** Names the game, as the desktop export's toast does; the folder and the zip are in the box that follows. */
export function webExportToast(result: WebExportResult, game: string): string {
  return `「${game}」を書き出しました（Web 版・データ${result.files}件・計${megabytesOf(result.bytes)}MB）`;
}

export function webExportBox(result: WebExportResult): { title: string; body: string } {
  return {
    title: "書き出しました（Web 版）",
    body: [
      `場所: ${result.dest}`,
      "",
      "index.html",
      "assets/（プレイヤー）",
      `gamedata/（${result.files}件）`,
      "説明書.txt",
      "",
      `zip: ${result.zip}（${megabytesOf(result.zipBytes)}MB）`,
      "",
      "Web サーバーに置いて HTTP で開いてください。index.html をファイルとして直接開くと gamedata/ を読めません。",
      "ゲーム投稿サイトには zip をそのまま使えます（一番上に index.html があります）。",
      "中身は暗号化されず、遊ぶ人は誰でも読めます。開発用の表示は出ません。",
    ].join("\n"),
  };
}

export function exportBox(result: ExportResult, release: boolean): { title: string; body: string } {
  const lines = release
    ? [`gamedata.pak（${result.files}件・暗号化）`, "説明書.txt", "", "ゲームの実行ファイルと gamedata.pak は同じ場所に置いたまま渡してください。", "中身は暗号化され、開発用の表示は出ません。"]
    : [`gamedata/（${result.files}件）`, "説明書.txt", "", "ゲームの実行ファイルと gamedata/ は同じ場所に置いたまま渡してください。", "中身は暗号化されず、開発用の表示（HUD・自己テスト等）が出ます。確認用です。"];
  return {
    title: release ? "書き出しました（リリース）" : "書き出しました（確認用）",
    body: [`場所: ${result.dest}`, "", result.exe, ...lines].join("\n"),
  };
}

/** The game's executable name: `meta.exeName` trimmed, else the title. */
function exportTitle(app: StudioApp): string {
  const { meta } = app.studio.project;
  const exeName = typeof meta.exeName === "string" ? meta.exeName.trim() : "";
  return exeName !== "" ? exeName : meta.title;
}

/**
 * Saves unsaved edits first, then runs the host's export command under the progress veil and shows what
 * it made. Nothing returned means the author cancelled the choice of place.
 */
async function runExport<T>(app: StudioApp, run: () => Promise<T | null>, show: (result: T) => void): Promise<void> {
  if (app.busy.value) return;
  if (!app.desktop) {
    app.fail(new Error(BROWSER_CANNOT_EXPORT), FAILED_TOAST_MS);
    return;
  }
  app.busy.value = true;
  app.exportProgress.value = { step: CHOOSE_PLACE, percent: 0 };
  const stop = listen("export:progress", (payload) => {
    if (Array.isArray(payload) && typeof payload[0] === "string" && typeof payload[1] === "number") {
      app.exportProgress.value = { step: payload[0], percent: payload[1] };
    }
  });
  try {
    if (app.studio.dirty) {
      app.exportProgress.value = { step: SAVING, percent: 0 };
      // A failed save has shown its toast; the game is not exported from files the author did not mean.
      if (!(await app.saver.save(true))) return;
      app.exportProgress.value = { step: CHOOSE_PLACE, percent: 0 };
    }
    const result = await run();
    if (result) show(result);
  } catch (error) {
    app.fail(error, FAILED_TOAST_MS);
  } finally {
    stop();
    app.exportProgress.value = null;
    app.busy.value = false;
  }
}

/** The release or check build: the host copies the player and the game data to a chosen place. */
export function exportGame(app: StudioApp, release: boolean): Promise<void> {
  return runExport(
    app,
    () => invoke<ExportResult | null>("export_game", { title: exportTitle(app), release }),
    (result) => {
      app.toasts.show(exportToast(result, release), "ok", DONE_TOAST_MS);
      const box = exportBox(result, release);
      app.message.show(box.title, box.body);
    },
  );
}

/** The web game: a folder that any browser plays when served over HTTP, and its zip beside it. */
export function exportWebGame(app: StudioApp): Promise<void> {
  return runExport(
    app,
    () => invoke<WebExportResult | null>("export_web_game", { title: exportTitle(app) }),
    (result) => {
      app.toasts.show(webExportToast(result, exportTitle(app)), "ok", DONE_TOAST_MS);
      const box = webExportBox(result);
      app.message.show(box.title, box.body);
    },
  );
}
