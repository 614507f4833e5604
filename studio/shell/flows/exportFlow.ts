import { invoke, listen } from "../../../engine/shell/shell";
import type { StudioApp } from "../StudioApp";

export const BROWSER_CANNOT_EXPORT = "書き出しは exe 版でだけ使えます";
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

export function exportToast(result: ExportResult, release: boolean): string {
  const megabytes = (result.bytes / BYTES_PER_MB).toFixed(1);
  return `${result.exe} を書き出しました（${release ? "リリース" : "確認用"}・データ${result.files}件・計${megabytes}MB）`;
}

export function exportBox(result: ExportResult, release: boolean): { title: string; body: string } {
  const lines = release
    ? [`gamedata.pak（${result.files}件・暗号化）`, "説明書.txt", "", "exe と gamedata.pak は同じ場所に置いたまま渡してください。", "中身は暗号化され、開発用の表示は出ません。"]
    : [`gamedata/（${result.files}件）`, "説明書.txt", "", "exe と gamedata/ は同じ場所に置いたまま渡してください。", "中身は暗号化されず、開発用の表示（HUD・自己テスト等）が出ます。確認用です。"];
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

/** Saves unsaved edits first, then lets the host copy the player and the game data to a chosen place. */
export async function exportGame(app: StudioApp, release: boolean): Promise<void> {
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
    const result = await invoke<ExportResult | null>("export_game", { title: exportTitle(app), release });
    if (!result) return;
    app.toasts.show(exportToast(result, release), "ok", DONE_TOAST_MS);
    const box = exportBox(result, release);
    app.message.show(box.title, box.body);
  } catch (error) {
    app.fail(error, FAILED_TOAST_MS);
  } finally {
    stop();
    app.exportProgress.value = null;
    app.busy.value = false;
  }
}
