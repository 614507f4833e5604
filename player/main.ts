import { PlayerApp } from "./PlayerApp";

// Whatever fails during the boot ends up here and stays on screen: the message, then the stack.
function showFatal(status: HTMLElement, error: unknown): void {
  status.classList.add("fatal");
  const detail = error instanceof Error ? `${error.message}\n\n${error.stack ?? String(error)}` : String(error);
  status.textContent = detail;
  console.error(error);
}

async function start(status: HTMLElement): Promise<void> {
  const app = new PlayerApp(document.getElementById("stage") as HTMLCanvasElement);
  await app.boot(status);
}

const status = document.getElementById("status") as HTMLElement;
start(status).catch((error: unknown) => showFatal(status, error));
