import { loadProject } from "../engine/content/loadProject";
import { resolveAssetUrl } from "../engine/content/assetSource";
import type { PlayerApp } from "./PlayerApp";

const REPORT_EVERY_MS = 2000;
const DEVICE_KEY = "pokira-preview-device";

/** The id this device goes by in the studio's list; kept by the page so a reload stays one device. */
function deviceId(): string {
  let id = sessionStorage.getItem(DEVICE_KEY);
  if (id === null) {
    id = Math.random().toString(36).slice(2, 10);
    sessionStorage.setItem(DEVICE_KEY, id);
  }
  return id;
}

/**
 * Follows the studio over the preview server's event stream: edited documents are taken into the
 * running game as the studio's own preview takes them (values, the running line and waits kept);
 * a scene that no longer exists, or "最初から" from the studio, starts the game again. The frame
 * times go back to the studio, which shows them beside the device.
 */
export function followStudio(app: PlayerApp): void {
  const id = deviceId();
  const size = `w=${Math.round(screen.width)}&h=${Math.round(screen.height)}`;
  const events = new EventSource(`events?d=${id}&${size}`);
  let reloading = Promise.resolve();

  events.addEventListener("changed", () => {
    reloading = reloading.then(() => takeEdits(app)).catch((error: unknown) => console.warn("編集を取り込めませんでした:", error));
  });
  events.addEventListener("restart", () => location.reload());

  setInterval(() => {
    const { p50, max } = app.timer.percentiles();
    void fetch(`report?d=${id}&ms=${p50.toFixed(1)}&worst=${max.toFixed(1)}`, { cache: "no-store" }).catch(() => undefined);
  }, REPORT_EVERY_MS);
}

async function takeEdits(app: PlayerApp): Promise<void> {
  const engine = app.engine;
  if (!engine) return;
  const loaded = await loadProject(resolveAssetUrl);
  const scene = loaded.scenes.find((candidate) => candidate.id === engine.scene.id);
  if (!scene) {
    location.reload();
    return;
  }
  app.loaded = loaded;
  engine.applyData(loaded.project, scene);
  if (window.pokira) {
    window.pokira.project = loaded.project;
    window.pokira.scene = scene;
  }
  app.wake();
}
