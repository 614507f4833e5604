import { useSignal } from "@preact/signals";
import { useEffect, useMemo, useRef } from "preact/hooks";

import type { StudioApp } from "../shell/StudioApp";
import type { StudioStore } from "../store/StudioStore";
import { applyReplacement, findIn, replaceableCount, searchableTexts, searchProject, type SearchHit } from "./projectSearch";

/** More rows than anyone reads; past it the list says how many it left out. */
const SHOWN_HITS = 100;

function Marked({ text, starts, length }: { text: string; starts: number[]; length: number }) {
  const pieces = [];
  let from = 0;
  for (const start of starts) {
    pieces.push(text.slice(from, start), <mark key={start}>{text.slice(start, start + length)}</mark>);
    from = start + length;
  }
  pieces.push(text.slice(from));
  return <span class="search-text">{pieces}</span>;
}

/** Frames to wait for the inspector to show a dialogue before its line is given up on. */
const LINE_FRAMES = 10;

/** Scrolls the inspector to a dialogue's line once the inspector shows that dialogue. */
function showLine(line: number, frames = LINE_FRAMES): void {
  requestAnimationFrame(() => {
    const head = document.querySelector(`.insp-pane .line-head[data-line="${line}"]`);
    if (head) head.scrollIntoView({ block: "start" });
    else if (frames > 0) showLine(line, frames - 1);
  });
}

export function goToHit(studio: StudioStore, hit: SearchHit): void {
  const { sceneIndex, selection } = hit.place;
  if (sceneIndex >= 0 && sceneIndex !== studio.activeSceneIndex) studio.selectScene(sceneIndex);
  studio.setSelection(selection);
  // A found dialogue line is shown itself, not only its dialogue's form.
  if (selection.kind === "dialogue" && hit.path?.[0] === "lines" && typeof hit.path[1] === "number") showLine(hit.path[1]);
}

/** The head of each group of hits: the project, or a scene by its title. */
function groupName(studio: StudioStore, sceneIndex: number): string {
  if (sceneIndex < 0) return "プロジェクト";
  const scene = studio.scenes[sceneIndex];
  return `シーン「${scene?.title || scene?.id || ""}」`;
}

/** Project-wide search: every text the author wrote, grouped by scene; a hit goes to its place. */
export function SearchPane({ app }: { app: StudioApp }) {
  const { studio } = app;
  const query = useSignal("");
  const replacing = useSignal(false);
  const replacement = useSignal("");
  const field = useRef<HTMLInputElement>(null);
  useEffect(() => field.current?.focus(), []);

  const version = studio.version.value;
  // The texts follow the documents, not the query: typing the query only scans them again.
  const texts = useMemo(() => (studio.loaded ? searchableTexts(studio.project, studio.scenes) : []), [version]);
  const hits = findIn(texts, query.value);
  const replaceable = replaceableCount(hits);
  const replaceAll = () => {
    const from = query.value;
    const to = replacement.value;
    app.question.ask({
      title: "検索して置き換え",
      body: `「${from}」を「${to}」に ${replaceable} か所置き換えます（ID と条件の文は変えません）。\n元に戻す（Ctrl+Z）で一度に戻せます。`,
      choices: [
        { label: "置き換える", tone: "primary", run: () => {
          studio.edit("検索して置き換え", () => applyReplacement(searchProject(studio.project, studio.scenes, from), from, to));
          app.toasts.show(`${replaceable} か所を置き換えました`, "ok");
        } },
        { label: "キャンセル", run: () => {} },
      ],
    });
  };

  const rows = [];
  let lastGroup = Number.NaN;
  for (const [index, hit] of hits.slice(0, SHOWN_HITS).entries()) {
    const { sceneIndex } = hit.place;
    if (sceneIndex !== lastGroup) rows.push(<li class="search-group" key={`g${index}`}>{groupName(studio, sceneIndex)}</li>);
    lastGroup = sceneIndex;
    const prefix = sceneIndex >= 0 ? `${groupName(studio, sceneIndex)}／` : "";
    const place = hit.place.label.startsWith(prefix) ? hit.place.label.slice(prefix.length) : hit.place.label;
    rows.push(
      <li key={index}>
        <button class="search-hit" onClick={() => goToHit(studio, hit)}>
          <span class="search-place">{place}<span class="dim"> · {hit.field}</span></span>
          <Marked text={hit.text} starts={hit.starts} length={query.value.length} />
        </button>
      </li>,
    );
  }
  return (
    <div class="search-pane">
      <div class="search-fields">
        <input ref={field} type="search" placeholder="名前・台詞・ラベル・条件を検索" aria-label="プロジェクト内を検索" value={query.value}
          onInput={(event) => (query.value = event.currentTarget.value)}
          onKeyDown={(event) => event.key === "Escape" && (app.sidePane.value = null)} />
        <label class="search-replace-toggle">
          <input type="checkbox" checked={replacing.value} onChange={(event) => (replacing.value = event.currentTarget.checked)} />
          置き換え
        </label>
        {replacing.value && (
          <div class="search-replace">
            <input type="text" placeholder="置き換える文字" aria-label="置き換える文字" value={replacement.value}
              onInput={(event) => (replacement.value = event.currentTarget.value)} />
            <button disabled={replaceable === 0} onClick={replaceAll}>すべて置き換え（{replaceable}）</button>
          </div>
        )}
      </div>
      {query.value.trim() !== "" && (
        <p class="search-count dim">{hits.length === 0 ? "見つかりません" : `${hits.length} 件`}</p>
      )}
      <ul class="search-hits">{rows}</ul>
      {hits.length > SHOWN_HITS && <p class="dim search-count">ほか {hits.length - SHOWN_HITS} 件。検索する言葉を長くすると絞り込めます。</p>}
    </div>
  );
}
