import { invoke } from "../../../engine/shell/shell";
import { errorText } from "../errorText";
import type { StudioApp } from "../StudioApp";

export const BROWSER_CANNOT_OPEN = "ブラウザではフォルダを開けません。デスクトップ版の Studio を使ってください。";
export const BROWSER_CANNOT_CREATE = "新規作成は デスクトップ版でだけ使えます";
export const NEW_PROJECT_TITLE = "新しい作品";

const OPEN_FAILED_MS = 6000;
const NEW_FAILED_MS = 9000;

/** The welcome screen is up because no project folder is set, so a failure belongs in its text. */
function onBareWelcome(app: StudioApp): boolean {
  return app.phase.value === "welcome" && app.projectFolder.value === null;
}

function report(app: StudioApp, error: unknown, toastMs: number): void {
  if (onBareWelcome(app)) app.welcomeError.value = errorText(error);
  else app.fail(error, toastMs);
}

/** The page starts again on the newly current project; the editor never switches projects in place. */
function reloadPage(): void {
  location.reload();
}

export async function openProjectFolder(app: StudioApp): Promise<void> {
  try {
    if (!app.desktop) throw new Error(BROWSER_CANNOT_OPEN);
    if (!(await invoke<string | null>("open_project_folder"))) return;
    reloadPage();
  } catch (error) {
    report(app, error, OPEN_FAILED_MS);
  }
}

export async function newProject(app: StudioApp): Promise<void> {
  if (app.busy.value) return;
  app.busy.value = true;
  try {
    if (!app.desktop) throw new Error(BROWSER_CANNOT_CREATE);
    const title = await app.textQuestion.ask({ title: "新しいプロジェクト", label: "作品のタイトル（書き出すゲームの名前にもなります）", initial: NEW_PROJECT_TITLE, confirm: "保存先を選ぶ…" });
    if (title === null) return;
    if (!(await invoke<string | null>("new_project_folder", { title }))) return;
    reloadPage();
  } catch (error) {
    report(app, error, NEW_FAILED_MS);
  } finally {
    app.busy.value = false;
  }
}
