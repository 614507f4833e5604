import { useState } from "preact/hooks";

import type { Preview } from "../canvas/Preview";
import { TestPanel } from "../testPanel/TestPanel";
import { TimelinePanel } from "./TimelinePanel";

type Tab = "test" | "timeline";

/** The runtime test panel and, beside it as a second tab, the play's timeline. */
export function PlayPanels({ preview }: { preview: Preview }) {
  const [tab, setTab] = useState<Tab>("test");
  return (
    <div class="play-panels">
      <div class="play-tabs" role="tablist">
        <button type="button" role="tab" aria-selected={tab === "test"} onClick={() => setTab("test")}>
          テスト
        </button>
        <button type="button" role="tab" aria-selected={tab === "timeline"} onClick={() => setTab("timeline")}>
          なぜ？（タイムライン）
        </button>
      </div>
      {tab === "test" ? <TestPanel preview={preview} /> : <TimelinePanel preview={preview} />}
    </div>
  );
}
