import { useSignal } from "@preact/signals";

import { saveOrShow } from "./flows/contentFlows";
import { Icon, Logo } from "./icons";
import { Menu } from "./Menu";
import type { StudioApp } from "./StudioApp";

export function TopBar({ app }: { app: StudioApp }) {
  const { studio } = app;
  const menuOpen = useSignal(false);
  const scenes = studio.scenes;
  return (
    <header class="top-bar">
      <div class="brand">
        <Logo />
        <span class="brand-name">Pokira Studio</span>
        <span class="brand-project">{studio.project.meta.title}</span>
      </div>
      {scenes.length > 1 && (
        <select class="scene-select" aria-label="シーン" value={String(studio.activeSceneIndex)}
          onChange={(event) => {
            const index = Number(event.currentTarget.value);
            studio.selectScene(index);
            studio.setSelection({ kind: "scene", index });
          }}>
          {scenes.map((scene, index) => <option key={index} value={String(index)}>{scene.title || scene.id}</option>)}
        </select>
      )}
      {studio.dirty && <span class="unsaved">● 未保存</span>}
      <span class="spacer" />
      <button class="icon-button" title="元に戻す (Ctrl+Z)" disabled={studio.undoDepth === 0} onClick={() => studio.undo()}>
        <Icon name="undo" />
      </button>
      <button class="icon-button" title="やり直す (Ctrl+Y)" disabled={studio.redoDepth === 0} onClick={() => studio.redo()}>
        <Icon name="redo" />
      </button>
      <button class="icon-button" title="その他の操作" aria-haspopup="menu" aria-expanded={menuOpen.value}
        onClick={() => (menuOpen.value = !menuOpen.value)}>
        <Icon name="more" />
      </button>
      {app.desktop && (
        <button title="編集中のゲームをスマホやタブレットのブラウザで遊ぶ" disabled={app.phonePreview.open.value}
          onClick={() => app.phonePreview.show()}>スマホで試す</button>
      )}
      {app.desktop && <button class="primary" title="Ctrl+S" onClick={() => saveOrShow(app)}>保存</button>}
      {menuOpen.value && <Menu app={app} onClose={() => (menuOpen.value = false)} />}
    </header>
  );
}
