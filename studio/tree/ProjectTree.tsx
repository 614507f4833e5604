import { Icon } from "../shell/icons";
import type { StudioApp } from "../shell/StudioApp";

/** The project tree pane: its head, and the sections of the project. */
export function ProjectTree({ app }: { app: StudioApp }) {
  return (
    <>
      <div class="pane-head">
        <span class="pane-title">階層</span>
        <span class="spacer" />
        <button class="icon-button" title="このペインを畳む (F1)" onClick={() => app.panes.toggle("tree")}><Icon name="left" /></button>
      </div>
      <div class="pane-body tree-body" />
    </>
  );
}
