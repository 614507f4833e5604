import { HistoryPane } from "../history/HistoryPane";
import { SearchPane } from "../search/SearchPane";
import { VersionsPane } from "../versions/VersionsPane";
import { Icon } from "./icons";
import type { StudioApp } from "./StudioApp";

export type SidePaneTab = "search" | "history" | "versions";

const TABS: { id: SidePaneTab; label: string }[] = [
  { id: "search", label: "検索" },
  { id: "history", label: "履歴" },
  { id: "versions", label: "以前の版" },
];

/** Search, the work's history and earlier versions, shown in the tree's place while one of them is open. */
export function SidePane({ app, tab }: { app: StudioApp; tab: SidePaneTab }) {
  return (
    <>
      <div class="pane-head side-pane-head">
        <div class="side-tabs" role="tablist">
          {TABS.map((entry) => (
            <button key={entry.id} role="tab" aria-selected={entry.id === tab} class={entry.id === tab ? "active" : ""}
              onClick={() => (app.sidePane.value = entry.id)}>{entry.label}</button>
          ))}
        </div>
        <span class="spacer" />
        <button class="icon-button" title="階層に戻る (Esc)" aria-label="階層に戻る" onClick={() => (app.sidePane.value = null)}>
          <Icon name="close" />
        </button>
      </div>
      <div class="pane-body">
        {tab === "search" && <SearchPane app={app} />}
        {tab === "history" && <HistoryPane app={app} />}
        {tab === "versions" && <VersionsPane app={app} />}
      </div>
    </>
  );
}
