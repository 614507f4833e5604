import { effect } from "@preact/signals";

import { invoke, listen } from "../../../engine/shell/shell";
import type { StudioApp } from "../StudioApp";
import { reloadAssets } from "./reloadAssetsFlow";

/** What the host reports once files another program changed in the project folder have settled. */
export interface FilesChanged {
  pictures: boolean;
  fonts: boolean;
  sounds: boolean;
  /** project.json and scene files, relative to the project folder. */
  documents: string[];
}

export const DOCUMENTS_CHANGED_TITLE = "ファイルが他のプログラムで変更されました";
export const KEEP_MINE = "自分の編集を残す";
export const TAKE_FILES = "ファイルの方を読み込む";

/** The page starts again on what the files now hold. */
function reloadPage(): void {
  location.reload();
}

/**
 * Another program's version of documents the studio holds edits of: either side is kept. Keeping the
 * studio's writes those files again at the next save, which backs up the other program's version as
 * every save backs up what it replaces; taking the files sets the studio's version aside as a backup first.
 */
function askWhichSide(app: StudioApp, documents: string[]): void {
  const names = documents.join("、");
  app.question.ask({
    title: DOCUMENTS_CHANGED_TITLE,
    body: `${names} が Studio の外で書き換えられました。Studio には保存していない編集があります。どちらを残しますか（残さない方はバックアップに取っておきます）。`,
    choices: [
      {
        label: KEEP_MINE,
        tone: "primary",
        run: () => {
          app.saver.forgetWritten(documents);
        },
      },
      {
        label: TAKE_FILES,
        run: () => {
          void takeFiles(app, documents).catch((error: unknown) => app.fail(error, 9000));
        },
      },
    ],
  });
}

async function takeFiles(app: StudioApp, documents: readonly string[]): Promise<void> {
  for (const file of app.studio.serialize().filter((each) => documents.includes(each.path))) {
    await invoke("keep_backup", { relPath: file.path, contents: file.text });
  }
  // The edits set aside are not offered back as unsaved ones after the page starts again.
  await invoke("clear_recovery");
  reloadPage();
}

/** Resolves once no other long task runs: the reload passes over a busy studio, and this change must not be missed. */
function whenIdle(app: StudioApp): Promise<void> {
  return new Promise((resolve) => {
    const stop = effect(() => {
      if (app.busy.value) return;
      queueMicrotask(() => stop());
      resolve();
    });
  });
}

async function filesChanged(app: StudioApp, changed: FilesChanged): Promise<void> {
  if (changed.pictures || changed.fonts || changed.sounds) {
    await whenIdle(app);
    await reloadAssets(app);
  }
  if (changed.documents.length === 0) return;
  if (app.studio.dirty) askWhichSide(app, changed.documents);
  else reloadPage();
}

/** Has the host watch the project folder and picks up what other programs change in it, with no button. */
export function watchProjectFiles(app: StudioApp): void {
  listen("project:files-changed", (payload) => void filesChanged(app, payload as FilesChanged).catch((error: unknown) => app.fail(error, 7000)));
  void invoke("watch_project").catch((error: unknown) => app.fail(error, 7000));
}
