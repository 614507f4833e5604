import { useSignal } from "@preact/signals";
import { useEffect } from "preact/hooks";

import { invoke } from "../../engine/shell/shell";
import { errorText } from "../shell/errorText";
import type { StudioApp } from "../shell/StudioApp";
import type { StudioStore } from "../store/StudioStore";
import { diffDocument, restoreDocument, restoreItem, type DiffLine } from "./itemDiff";
import { lastHandSavedRun, type BackupRun } from "./lastHandSaved";

type Holder = Record<string, unknown>;

/** One file of a run, read and parsed, or why it could not be. */
interface RunFile {
  path: string;
  document?: Holder;
  problem?: string;
}

function runTitle(run: BackupRun): string {
  if (run.time === null) return run.name;
  return `${new Date(run.time * 1000).toLocaleString("ja-JP")} の${run.automatic ? "自動保存" : "保存"}の前`;
}

/** The document the store holds under a saved path, and its kind; null for a file that is no document of now. */
function currentDocument(studio: StudioStore, path: string): { kind: "project" | "scene"; document: Holder; name: string } | null {
  const index = studio.serialize().findIndex((file) => file.path === path);
  if (index < 0) return null;
  if (index === 0) return { kind: "project", document: studio.project as unknown as Holder, name: "プロジェクト" };
  const scene = studio.scenes[index - 1]!;
  return { kind: "scene", document: scene as unknown as Holder, name: `シーン「${scene.title || scene.id}」` };
}

async function readRun(run: BackupRun): Promise<RunFile[]> {
  return Promise.all(run.files.map(async (path): Promise<RunFile> => {
    try {
      const text = await invoke<string>("read_backup_file", { run: run.name, relPath: path });
      const document: unknown = JSON.parse(text);
      if (typeof document !== "object" || document === null || Array.isArray(document)) return { path, problem: "中身が文書の形になっていません" };
      return { path, document: document as Holder };
    } catch (error) {
      return { path, problem: errorText(error) };
    }
  }));
}

const RESTORE_LABEL = "以前の版から戻す";

function FileDiff({ studio, file }: { studio: StudioStore; file: RunFile }) {
  if (file.problem) return <li class="version-file"><b>{file.path}</b><p class="phone-error">読めませんでした: {file.problem}</p></li>;
  const current = currentDocument(studio, file.path);
  if (!current) return <li class="version-file"><b>{file.path}</b><p class="dim">いまのプロジェクトにはないファイルです。</p></li>;
  const before = file.document!;
  const lines: DiffLine[] = diffDocument(current.kind, before, current.document);
  return (
    <li class="version-file">
      <div class="version-file-head">
        <b>{current.name}</b>
        <button disabled={lines.length === 0} onClick={() => studio.edit(RESTORE_LABEL, () => restoreDocument(current.document, before))}>
          このファイルを戻す
        </button>
      </div>
      {lines.length === 0 ? <p class="dim">いまと同じです。</p> : (
        <ul class="version-lines">
          {lines.map((line, index) => (
            <li key={index} class={line.change}>
              <span>{line.text}</span>
              <button title="この項目だけを、この版のものに戻す" onClick={() => studio.edit(RESTORE_LABEL, () => restoreItem(current.document, before, line.item))}>戻す</button>
            </li>
          ))}
        </ul>
      )}
    </li>
  );
}

/**
 * "以前の版": the backup runs a save leaves, each readable as a difference by item from now, and put back
 * whole, by file or by item — always as one undo step in the documents; nothing is written until a save.
 */
export function VersionsPane({ app }: { app: StudioApp }) {
  const { studio } = app;
  const runs = useSignal<BackupRun[] | null>(null);
  const problem = useSignal("");
  const chosen = useSignal<{ run: BackupRun; files: RunFile[] } | null>(null);
  const saves = app.saves.value;
  useEffect(() => {
    if (!app.desktop) return;
    invoke<BackupRun[]>("list_backup_runs").then((list) => (runs.value = list), (error: unknown) => (problem.value = errorText(error)));
  }, [app, saves]);

  void studio.version.value;
  if (!app.desktop) return <p class="versions-note dim">以前の版は デスクトップ版の Studio でだけ開けます。</p>;
  if (problem.value !== "") return <p class="versions-note phone-error">{problem.value}</p>;
  if (runs.value === null) return <p class="versions-note dim">読み込み中…</p>;
  if (runs.value.length === 0) return <p class="versions-note dim">まだ以前の版はありません。保存すると、保存の前の中身がここに残ります。</p>;

  const restoreRun = (files: readonly RunFile[], label: string) => studio.edit(label, () => {
    for (const file of files) {
      const current = file.document && currentDocument(studio, file.path);
      if (current) restoreDocument(current.document, file.document!);
    }
  });
  const handSaved = lastHandSavedRun(runs.value);
  const restoreHandSaved = (run: BackupRun) => void readRun(run).then((files) => {
    const unread = files.filter((file) => file.problem);
    restoreRun(files, "最後に保存した版に戻す");
    if (unread.length > 0) app.toasts.show(`読めなかったファイルはそのままです: ${unread.map((file) => file.path).join("、")}`, "bad");
  });

  const open = chosen.value;
  if (open) {
    const restoreAll = () => restoreRun(open.files, RESTORE_LABEL);
    return (
      <div class="versions-pane">
        <div class="version-file-head versions-head">
          <button onClick={() => (chosen.value = null)}>← 一覧</button>
          <b>{runTitle(open.run)}</b>
        </div>
        <div class="versions-actions"><button onClick={restoreAll}>この版をすべて戻す</button></div>
        {open.run.unreadable.length > 0 && <p class="phone-error">読めなかったもの: {open.run.unreadable.join("、")}</p>}
        <ul class="version-files">{open.files.map((file) => <FileDiff key={file.path} studio={studio} file={file} />)}</ul>
      </div>
    );
  }
  return (
    <>
      {handSaved && (
        <div class="versions-actions versions-hand-saved">
          <button onClick={() => restoreHandSaved(handSaved)}>最後に保存した版に戻す</button>
          <p class="dim">自動保存が書いたあとの変更を、最後に自分で保存したときの中身に戻します（元に戻すで取り消せます）。</p>
        </div>
      )}
      <ul class="version-runs">
        {runs.value.map((run) => (
          <li key={run.name}>
            <button class="search-hit" onClick={() => void readRun(run).then((files) => (chosen.value = { run, files }))}>
              <span class="search-place">{runTitle(run)}</span>
              <span class="search-text">{run.files.join("、") || "ファイルなし"}{run.unreadable.length > 0 && `（読めないもの ${run.unreadable.length}）`}</span>
            </button>
          </li>
        ))}
      </ul>
    </>
  );
}
