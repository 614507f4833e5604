import { Editor } from "./Editor";
import { PhonePreviewBox } from "./PhonePreviewBox";
import { ExportVeil, MessageBoxView, QuestionView, TextQuestionView, ToastView } from "./Overlays";
import type { StudioApp } from "./StudioApp";
import { Welcome } from "./Welcome";

export function StudioRoot({ app }: { app: StudioApp }) {
  const phase = app.phase.value;
  return (
    <>
      {phase === "loading" && <div class="loading-page">プロジェクトを読み込み中…</div>}
      {phase === "welcome" && <Welcome app={app} />}
      {phase === "editor" && <Editor app={app} />}
      {phase === "editor" && <PhonePreviewBox preview={app.phonePreview} />}
      <ToastView app={app} />
      <MessageBoxView app={app} />
      <QuestionView app={app} />
      <TextQuestionView app={app} />
      <ExportVeil app={app} />
    </>
  );
}
