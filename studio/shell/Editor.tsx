import { Inspector } from "../inspector/Inspector";
import { StageCanvas } from "../canvas/StageCanvas";
import { ProjectTree } from "../tree/ProjectTree";
import { PaneStrip } from "./PaneStrip";
import { SidePane } from "./SidePane";
import { Splitter } from "./Splitter";
import { StageBar } from "./StageBar";
import { StatusBar } from "./StatusBar";
import type { StudioApp } from "./StudioApp";
import { TopBar } from "./TopBar";
import { Icon } from "./icons";

const COLLAPSED_PANE_PX = 26;

/** The five areas: top bar, tree, stage, inspector and status bar, with a splitter beside each side pane. */
export function Editor({ app }: { app: StudioApp }) {
  const { panes, studio } = app;
  const layout = panes.layout.value;
  const columns = [
    layout.treeOpen ? `${layout.treeW}px` : `${COLLAPSED_PANE_PX}px`,
    "8px",
    "minmax(0, 1fr)",
    "8px",
    layout.inspOpen ? `${layout.inspW}px` : `${COLLAPSED_PANE_PX}px`,
  ].join(" ");
  return (
    <div class={`editor${layout.treeOpen ? "" : " tree-closed"}${layout.inspOpen ? "" : " insp-closed"}`}
      style={{ gridTemplateColumns: columns }}>
      <TopBar app={app} />
      <aside class="pane tree-pane" aria-label="階層">
        {layout.treeOpen
          ? (app.sidePane.value ? <SidePane app={app} tab={app.sidePane.value} /> : <ProjectTree app={app} />)
          : <PaneStrip side="tree" label="階層" title="階層を開く (F1)" onOpen={() => panes.toggle("tree")} />}
      </aside>
      <Splitter panes={panes} side="tree" />
      <main class="stage">
        <StageBar app={app} />
        <StageCanvas studio={studio} preview={app.preview} onError={(error) => app.fail(error, 9000)} />
      </main>
      <Splitter panes={panes} side="insp" />
      <aside class="pane insp-pane" aria-label="詳細">
        {layout.inspOpen ? (
          <>
            <div class="pane-head">
              <span class="pane-title">詳細</span>
              <span class="spacer" />
              <button class="icon-button" title="このペインを畳む (F2)" onClick={() => panes.toggle("insp")}><Icon name="right" /></button>
            </div>
            <div class="pane-body"><Inspector studio={studio} /></div>
          </>
        ) : <PaneStrip side="insp" label="詳細" title="詳細を開く (F2)" onOpen={() => panes.toggle("insp")} />}
      </aside>
      <StatusBar app={app} />
    </div>
  );
}
