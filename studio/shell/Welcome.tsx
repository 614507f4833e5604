import { newProject, openProjectFolder } from "./flows/projectFolderFlows";
import { Logo } from "./icons";
import type { StudioApp } from "./StudioApp";

export function Welcome({ app }: { app: StudioApp }) {
  const error = app.welcomeError.value;
  return (
    <div class="welcome-page">
      <div class="welcome">
        <h1><Logo /> Pokira Studio</h1>
        {error !== "" ? (
          <p class="welcome-error" role="alert">{error}</p>
        ) : (
          <>
            <p>編集するプロジェクトフォルダを選んでください。</p>
            <p class="dim">project.json が入っているフォルダです（例: ~/PokiraStudio/sample）。</p>
          </>
        )}
        <div class="welcome-buttons">
          <button class="primary" onClick={() => void openProjectFolder(app)}>フォルダを開く…</button>
          <button disabled={app.busy.value} onClick={() => void newProject(app)}>新しいプロジェクト…</button>
        </div>
        <p class="small dim">一度選ぶと次回からはそのフォルダが開きます。</p>
        <p class="small dim">起動するときにフォルダを引数で渡しても開けます。</p>
      </div>
    </div>
  );
}
