import { render } from "preact";

import { installCloseGuard } from "./shell/CloseGuard";
import { bindShortcuts } from "./shell/shortcuts";
import { applyTheme, StudioApp } from "./shell/StudioApp";
import { StudioRoot } from "./shell/StudioRoot";
import { installTooltips } from "./shell/tooltips";
import { publishDebugHandle } from "./shell/debugHandle";

const mount = document.getElementById("app");
if (!mount) throw new Error("#app が見つかりません");

const app = new StudioApp();
applyTheme(app.theme.value);
render(<StudioRoot app={app} />, mount);
bindShortcuts(app);
installCloseGuard(app);
installTooltips();
void app.start().then(() => {
  if (app.phase.value !== "editor") return;
  publishDebugHandle(app);
  // The start-up benchmark reads these marks: the editor's panes drawn and answering, then the preview drawn too.
  requestAnimationFrame(() => performance.mark("studio:editor"));
  const stop = app.preview.ready.subscribe((ready) => {
    if (!ready) return;
    requestAnimationFrame(() => performance.mark("studio:interactive"));
    queueMicrotask(() => stop());
  });
});
