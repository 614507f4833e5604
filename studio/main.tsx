import { render } from "preact";
import { useEffect, useState } from "preact/hooks";

import { invoke, isDesktop } from "../engine/shell/shell";

function StudioPlaceholder() {
  const [where, setWhere] = useState("…");
  useEffect(() => {
    if (!isDesktop()) {
      setWhere("ページのみのモード");
      return;
    }
    invoke<string | null>("project_root").then(
      (root) => setWhere(root ?? "プロジェクト未選択"),
      (error: unknown) => setWhere(error instanceof Error ? error.message : String(error)),
    );
  }, []);
  return (
    <div class="studio-placeholder">
      <h1>Pokira Studio</h1>
      <p>{where}</p>
    </div>
  );
}

render(<StudioPlaceholder />, document.getElementById("app") as HTMLElement);
