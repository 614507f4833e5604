import { centerWindow, closeWindow, invoke, isDesktop, setFullscreen, setResizable, setWindowSize } from "../engine/shell/shell";
import { isWebBuild } from "../engine/shell/webBuild";

const WINDOWED_SIZE = { width: 1280, height: 720 };
const OPEN_URL_FAILED = "URL を開けませんでした:";

/**
 * Full screen, or back to a resizable 1280 × 720 window in the middle of the screen. In a browser the page
 * itself goes full screen, which browsers allow only while the player's tap or key press is being handled.
 */
export async function setFullscreenWindow(on: boolean): Promise<void> {
  try {
    if (!isDesktop()) {
      if (on) await document.documentElement.requestFullscreen();
      else if (document.fullscreenElement) await document.exitFullscreen();
      return;
    }
    await setFullscreen(on);
    if (on) return;
    await setResizable(true);
    await setWindowSize(WINDOWED_SIZE.width, WINDOWED_SIZE.height);
    await centerWindow();
  } catch (error) {
    console.warn("ウィンドウ表示の切替に失敗しました:", error);
  }
}

/** A web game cannot close the browser's tab: it starts again from the title instead of staying black. */
export async function closeGameWindow(): Promise<void> {
  if (isWebBuild()) {
    location.reload();
    return;
  }
  try {
    await closeWindow();
  } catch (error) {
    console.warn("アプリの終了に失敗しました:", error);
  }
}

/** Only web pages: a game document must not make the page open a script or a local file. */
function isWebAddress(url: string): boolean {
  try {
    const { protocol } = new URL(url);
    return protocol === "http:" || protocol === "https:";
  } catch {
    return false;
  }
}

/** In the system browser through the host, or in a new browser window when the page runs on its own. */
export async function openUrl(url: string): Promise<void> {
  if (isDesktop()) {
    await invoke("open_url", { url }).catch((error: unknown) => console.warn(OPEN_URL_FAILED, error));
  } else if (isWebAddress(url)) {
    window.open(url, "_blank", "noopener");
  } else {
    console.warn(OPEN_URL_FAILED, url);
  }
}

/**
 * Whether this is a released game: a web game always is; another page outside the desktop shell, or a
 * failed question, is a check build.
 */
export async function isReleaseBuild(): Promise<boolean> {
  if (isWebBuild()) return true;
  try {
    return (await invoke<unknown>("is_release")) === true;
  } catch {
    return false;
  }
}
