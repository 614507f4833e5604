import { useSignal } from "@preact/signals";
import { useEffect, useLayoutEffect, useMemo, useRef } from "preact/hooks";

import { isWindowVisible } from "../../engine/runtime/layout/windowLists";
import { variantIndex } from "../../engine/runtime/layout/layerVariant";
import { resolveAssetUrl } from "../../engine/content/assetSource";
import { confirmed } from "../shell/confirmed";
import { errorText } from "../shell/errorText";
import { Icon } from "../shell/icons";
import type { StudioApp } from "../shell/StudioApp";
import { type Selection, sameSelection } from "../store/Selection";
import type { PreviewFacts, RowContext } from "./RowContext";
import { TreeDrag } from "./TreeDrag";
import { TreeFolds } from "./TreeFolds";
import { RowMenu, type RowMenuShown } from "./RowMenu";
import type { TreeRow } from "./TreeRow";
import { TreeRowView } from "./TreeRowView";
import { sectionOf, sectionShown, tabOf, TREE_TABS } from "./treeSections";
import { projectSections, sceneSections, type TreeSection } from "./treeSectionsBuild";
import { nearestScroll, ROW_PX, treeLayout } from "./treeWindow";

/** The fold keys that hide a selected part: its window, its view and its group. */
function containerKeys(app: StudioApp, selection: Selection): string[] {
  if (!("windowId" in selection)) return [];
  const { studio } = app;
  const common = studio.isCommonWindow(selection.windowId);
  const keys = [`${common ? "cwin" : "win"}:${selection.windowId}`];
  const viewIndex = "viewIndex" in selection ? selection.viewIndex : selection.kind === "view" ? selection.index : undefined;
  if (viewIndex !== undefined && selection.kind !== "view") keys.push(`${common ? "cview" : "view"}:${selection.windowId}:${viewIndex}`);
  if (selection.kind === "layer" || selection.kind === "button") {
    const window = studio.windowById(selection.windowId);
    const box = viewIndex === undefined ? window : window?.views?.[viewIndex];
    const part = selection.kind === "layer" ? box?.layers[selection.index] : box?.buttons?.[selection.index];
    const groupIndex = box?.groups?.findIndex((group) => group.id === part?.group) ?? -1;
    const boxKey = viewIndex === undefined ? selection.windowId : `${selection.windowId}:v${viewIndex}`;
    if (groupIndex >= 0) keys.push(`grp:${boxKey}:${groupIndex}`);
  }
  return keys;
}

function previewFacts(app: StudioApp): PreviewFacts {
  const engine = app.preview.engine;
  const manifest = new Map(app.preview.manifest.map((record) => [record.id, record.src]));
  return {
    windowShown: (window) => !engine || isWindowVisible(window, engine.world),
    variantShown: (layer) => (engine ? variantIndex(layer, null, engine.world) : 0),
    pictureUrl: (assetId) => {
      const src = manifest.get(assetId);
      return src ? resolveAssetUrl(src) : undefined;
    },
  };
}

export function ProjectTree({ app }: { app: StudioApp }) {
  const { studio, panes } = app;
  const folds = useMemo(() => new TreeFolds(app.prefs), [app]);
  const filter = useSignal("");
  const renaming = useSignal<string | null>(null);
  const rowMenu = useSignal<RowMenuShown | null>(null);
  const scroller = useRef<HTMLDivElement>(null);
  const rowsByKey = useRef(new Map<string, TreeRow>());
  const drag = useMemo(() => new TreeDrag(studio, (x, y) => {
    const element = document.elementFromPoint(x, y)?.closest<HTMLElement>(".tree-row");
    const row = element?.dataset.key ? rowsByKey.current.get(element.dataset.key) : undefined;
    return row && element ? { row, rect: element.getBoundingClientRect() } : null;
  }, () => scroller.current), [studio]);
  useEffect(() => drag.cancel, [drag]);

  void studio.version.value;
  const folded = folds.folded.value;
  const previewReady = app.preview.ready.value;
  const context: RowContext = {
    store: studio,
    isFolded: (key) => folded[key] === true,
    facts: previewFacts(app),
    confirmRemove: (name, remove) => {
      void confirmed(`「${name}」を削除します。よろしいですか？`).then((yes) => yes && remove());
    },
    recordings: app.recordings,
    openRecording: (name) => {
      app.mode.value = "play";
      app.recordings.picked.value = { name };
    },
    fail: (error) => app.toasts.show(errorText(error), "bad"),
  };
  const recordingNames = app.recordings.names.value;
  useEffect(() => void app.recordings.refresh().catch(context.fail), [app]);
  const project = useMemo(() => projectSections(context), [studio.projectCommit, folded, previewReady, recordingNames]);
  const scene = useMemo(() => sceneSections(context), [studio.commit, folded, previewReady]);
  const sections: TreeSection[] = [...project.head, ...scene, ...project.tail];
  const tab = folds.tab.value;
  const selection = studio.selection;
  app.selectedRow = (selection && sections.flatMap((section) => section.rows).find((row) => sameSelection(row.selection, selection))) || null;
  useEffect(() => () => void (app.selectedRow = null), [app]);

  const needle = filter.value.trim().toLowerCase();
  const keep = (row: TreeRow) => needle === "" || row.name.toLowerCase().includes(needle);
  const shown = sections
    .filter((section) => sectionShown(section.key, tab))
    .map((section) => ({ section, folded: folded[section.key] === true, rows: folded[section.key] === true ? [] : section.rows.filter(keep) }));
  rowsByKey.current = new Map();
  for (const each of shown) for (const row of each.rows) rowsByKey.current.set(row.key, row);

  // Only the rows near the view are drawn; the scroll position and the view's height pick them.
  const scrollTop = useSignal(0);
  const viewHeight = useSignal(typeof window === "undefined" ? 1000 : window.innerHeight);
  const headHeight = useRef(ROW_PX);
  const measured = useRef(new Map<string, number>());
  const remeasure = useSignal(0);
  void remeasure.value;
  const layout = treeLayout(shown.map((each) => ({ rows: each.rows.length })), headHeight.current,
    (section, index) => measured.current.get(shown[section]!.rows[index]!.key) ?? ROW_PX, scrollTop.value, viewHeight.value);
  // Section heads and rows that wrap (add rows) are measured as the browser lays them out, never by
  // asking for a layout in the middle of an update.
  const sizes = useMemo(() => new ResizeObserver((entries) => {
    let changed = false;
    for (const entry of entries) {
      const element = entry.target as HTMLElement;
      const height = entry.borderBoxSize[0]?.blockSize ?? 0;
      if (height <= 0) continue;
      if (element.classList.contains("section-head")) {
        if (height !== headHeight.current) headHeight.current = height;
        else continue;
      } else if (element.dataset.key && (measured.current.get(element.dataset.key) ?? ROW_PX) !== height) {
        measured.current.set(element.dataset.key, height);
      } else continue;
      changed = true;
    }
    if (changed) remeasure.value++;
  }), []);
  useLayoutEffect(() => {
    const body = scroller.current;
    if (!body) return;
    const head = body.querySelector(".section-head");
    if (head) sizes.observe(head);
    for (const element of body.querySelectorAll(".add-row")) sizes.observe(element);
  });
  useEffect(() => {
    const body = scroller.current;
    if (!body) return;
    // The sections are the scroller's content from its top, so its scroll position is theirs.
    const follow = () => {
      scrollTop.value = body.scrollTop;
      viewHeight.value = body.clientHeight;
    };
    follow();
    const resize = new ResizeObserver(follow);
    resize.observe(body);
    body.addEventListener("scroll", follow, { passive: true });
    return () => {
      resize.disconnect();
      sizes.disconnect();
      body.removeEventListener("scroll", follow);
    };
  }, []);

  // The tree follows the selection wherever it was made: to its tab, its unfolded section, into view.
  // The row is scrolled to from the layout as soon as an update shows it, without laying out every row.
  const pendingReveal = useRef<Selection | null>(null);
  // A row pressed here is already under the pointer: scrolling it would move another row under the
  // second press of a double press, and that one would be renamed.
  const pressed = useRef<Selection | null>(null);
  useLayoutEffect(() => {
    if (!selection) return;
    const section = sectionOf(selection, "windowId" in selection && studio.isCommonWindow(selection.windowId));
    if (!sectionShown(section, folds.tab.value)) folds.setTab(tabOf(section)!.id);
    for (const key of [section, ...containerKeys(app, selection)]) folds.setFolded(key, false);
    pendingReveal.current = pressed.current && sameSelection(pressed.current, selection) ? null : selection;
    pressed.current = null;
    remeasure.value++;
  }, [selection]);
  useLayoutEffect(() => {
    const target = pendingReveal.current;
    const body = scroller.current;
    if (!target || !body) return;
    for (const [sectionIndex, each] of shown.entries()) {
      const index = each.rows.findIndex((candidate) => sameSelection(candidate.selection, target));
      if (index < 0) continue;
      pendingReveal.current = null;
      const height = measured.current.get(each.rows[index]!.key) ?? ROW_PX;
      const next = nearestScroll(layout.rowTop(sectionIndex, index), height, scrollTop.value, viewHeight.value);
      if (next === scrollTop.value) return;
      body.scrollTop = next;
      scrollTop.value = next;
      return;
    }
  });

  const press = (row: TreeRow, event: PointerEvent) => {
    row.onSelect?.();
    pressed.current = row.selection ?? null;
    if (row.selection) studio.setSelection(row.selection);
    if (row.drag && "clientX" in event) drag.arm(row.drag, row.name, event);
  };
  const openMenu = (row: TreeRow, x: number, y: number) => {
    row.onSelect?.();
    pressed.current = row.selection ?? null;
    if (row.selection) studio.setSelection(row.selection);
    rowMenu.value = { row, x, y };
  };
  const mark = drag.mark.value;
  const chip = drag.chip.value;
  const currentTab = TREE_TABS.find((candidate) => candidate.id === tab);

  return (
    <>
      <div class="pane-head">
        <span class="pane-title">階層</span>
        <span class="spacer" />
        <button class="icon-button" title="すべて畳む" onClick={() => folds.foldAll()}><Icon name="collapseAll" /></button>
        <button class="icon-button" title="すべて開く" onClick={() => folds.openAll()}><Icon name="expandAll" /></button>
        <button class="icon-button" title="このペインを畳む (F1)" onClick={() => panes.toggle("tree")}><Icon name="left" /></button>
      </div>
      <div class="tree-tabs" role="tablist">
        {TREE_TABS.map((each) => (
          <button key={each.id} role="tab" aria-selected={each.id === tab} class={each.id === tab ? "active" : ""}
            onClick={() => folds.setTab(each.id)}>{each.label}</button>
        ))}
      </div>
      {currentTab && <div class="tree-note">{currentTab.note}</div>}
      <div class="tree-filter">
        <input type="text" placeholder="名前で絞り込み" value={filter.value} onInput={(event) => (filter.value = event.currentTarget.value)} />
        {filter.value !== "" && <button class="icon-button" title="絞り込みを消す" onClick={() => (filter.value = "")}><Icon name="close" size={14} /></button>}
      </div>
      <div class="pane-body tree-body" ref={scroller} role="tree">
        {shown.map(({ section, folded: isFolded, rows }, sectionIndex) => {
          const slice = layout.slices[sectionIndex]!;
          return (
            <section key={section.key} class="tree-section" data-section={section.key}>
              <div class="section-head" title={isFolded ? "押すと開きます" : "押すと畳みます"} onClick={() => folds.toggle(section.key)}>
                <Icon name={isFolded ? "right" : "down"} size={12} />
                <span class="section-title">{section.title}</span>
                {section.count !== undefined && <span class="badge">{section.count}</span>}
                <span class="spacer" />
                {section.add && (
                  <button class="icon-button" title="追加" onClick={(event) => {
                    event.stopPropagation();
                    section.add!();
                  }}><Icon name="add" size={14} /></button>
                )}
              </div>
              {slice.before > 0 && <div class="tree-gap" style={{ height: `${slice.before}px` }} />}
              {rows.slice(slice.from, slice.to).map((row) => (
                <TreeRowView key={row.key} row={row} mark={mark} renaming={renaming.value === row.key}
                  selected={row.selection !== null && sameSelection(row.selection, selection)}
                  onPress={press} onMenu={openMenu} onRename={(target) => (renaming.value = target?.key ?? null)} onToggleFold={(key) => folds.toggle(key)} />
              ))}
              {slice.after > 0 && <div class="tree-gap" style={{ height: `${slice.after}px` }} />}
            </section>
          );
        })}
        <div class="tree-end" />
      </div>
      {rowMenu.value && <RowMenu shown={rowMenu.value} onRename={(row) => (renaming.value = row.key)} onClose={() => (rowMenu.value = null)} />}
      {chip && <div class="drag-chip" style={{ left: `${chip.x}px`, top: `${chip.y}px` }}>{chip.name}</div>}
    </>
  );
}
