import { useEffect, useState } from "preact/hooks";

import type { Preview } from "../canvas/Preview";
import type { ProjectRecordings } from "../recording/ProjectRecordings";
import { RecordingController } from "../recording/RecordingController";
import { RecordingPanel } from "../recording/RecordingPanel";
import { SnapshotShelf } from "../recording/SnapshotShelf";
import { TestPanel } from "../testPanel/TestPanel";
import { TimelinePanel } from "./TimelinePanel";

type Tab = "test" | "timeline" | "recording";

const TABS: readonly { tab: Tab; label: string }[] = [
  { tab: "test", label: "テスト" },
  { tab: "timeline", label: "なぜ？（タイムライン）" },
  { tab: "recording", label: "記録・再生" },
];

/** The runtime test panel and, beside it as tabs, the play's timeline and its recordings. */
export function PlayPanels({ preview, list }: { preview: Preview; list: ProjectRecordings }) {
  const [tab, setTab] = useState<Tab>("test");
  const [recordings] = useState(() => new RecordingController(preview, list));
  const picked = list.picked.value;
  useEffect(() => {
    if (picked !== null) setTab("recording");
  }, [picked]);
  const [snapshots] = useState(() => new SnapshotShelf(preview, () => recordings.dismiss()));
  return (
    <div class="play-panels">
      <div class="play-tabs" role="tablist">
        {TABS.map((each) => (
          <button key={each.tab} type="button" role="tab" aria-selected={tab === each.tab} onClick={() => setTab(each.tab)}>
            {each.label}
          </button>
        ))}
        {recordings.status.value.kind === "recording" && <span class="recording-badge">● 記録中</span>}
      </div>
      {tab === "test" && <TestPanel preview={preview} />}
      {tab === "timeline" && <TimelinePanel preview={preview} />}
      {tab === "recording" && <RecordingPanel controller={recordings} snapshots={snapshots} />}
    </div>
  );
}
