import { closeWindow } from "../../engine/shell/shell";
import type { StudioApp } from "./StudioApp";

export const CLOSE_TITLE = "保存されていない変更があります";

declare global {
  // The host asks this before it closes the main window; true means the page answers by itself.
  var __pokiraCloseRequested: (() => boolean) | undefined;
  // A close asked for again while the page was too busy to answer: the host closes once this
  // resolves true, the unsaved edits being in the journal.
  var __pokiraJournalNow: (() => Promise<boolean>) | undefined;
}

/**
 * Closing the window with unsaved edits asks first: save and close, close without saving, or stay.
 * With nothing unsaved (or once the author has decided) the window closes at once.
 */
export function installCloseGuard(app: StudioApp): void {
  let letGo = false;
  const close = () => {
    letGo = true;
    void closeWindow().catch(() => {
      letGo = false;
    });
  };
  globalThis.__pokiraJournalNow = async () => {
    if (app.phase.value !== "editor" || !app.studio.dirty) return true;
    await app.journal.write();
    return app.journal.failure.value === "";
  };
  globalThis.__pokiraCloseRequested = () => {
    if (letGo || app.phase.value !== "editor" || !app.studio.dirty) return false;
    if (app.question.current.value?.title === CLOSE_TITLE) return true;
    app.question.ask({
      title: CLOSE_TITLE,
      body: "閉じる前に保存しますか？ 保存しないと、最後に保存してからの変更は失われます。",
      choices: [
        { label: "保存して閉じる", tone: "primary", run: () => void app.saver.save().then((saved) => saved && close()) },
        { label: "保存せずに閉じる", tone: "danger", run: () => void app.journal.clear().finally(close) },
        { label: "キャンセル", run: () => {} },
      ],
    });
    return true;
  };
}
