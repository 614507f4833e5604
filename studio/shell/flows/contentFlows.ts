import type { ProjectFile } from "../../store/StudioStore";
import type { StudioApp } from "../StudioApp";

export const CONTENT_VIEW_TITLE = "保存する内容 — 各ファイルをプロジェクトフォルダの同じ場所に保存してください";

/** Every file of a save as one text: a "=====" line naming each file, then its text. */
export function contentViewText(files: readonly ProjectFile[]): string {
  return files.map((file) => `===== ${file.path} =====\n${file.text}`).join("\n");
}

/**
 * Shows what a save would write. In a browser the author copies it out, so the documents count as saved;
 * the desktop shell saves to the folder itself, and looking must not drop the unsaved marker or the journal.
 */
export function showContentView(app: StudioApp): void {
  const asOf = app.studio.changeCount;
  app.message.show(CONTENT_VIEW_TITLE, contentViewText(app.studio.serialize()));
  if (!app.desktop) app.studio.markSaved(asOf);
}

export function downloadText(name: string, text: string, type: string): void {
  const url = URL.createObjectURL(new Blob([text], { type }));
  const link = document.createElement("a");
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  // The download has taken its copy once the click has been handled.
  setTimeout(() => URL.revokeObjectURL(url), 0);
}

/** Page-only mode's save: each file downloaded under the last part of its path. */
export function downloadProject(app: StudioApp): void {
  const asOf = app.studio.changeCount;
  for (const file of app.studio.serialize()) {
    downloadText(file.path.split("/").pop() || "data.json", file.text, "application/json");
  }
  app.studio.markSaved(asOf);
}

/** Ctrl+S and the save button: the real save in the desktop shell, the content view in a browser. */
export function saveOrShow(app: StudioApp): void {
  if (app.desktop) void app.saver.save();
  else showContentView(app);
}
