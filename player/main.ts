import { PlayerApp } from "./PlayerApp";

// Whatever fails during the boot ends up here and stays on screen: the message the player reads,
// which names the file and the reason; the stack is for developers and goes to the console.
function showFatal(status: HTMLElement, error: unknown): void {
  status.classList.add("fatal");
  status.textContent = error instanceof Error ? error.message : String(error);
  console.error(error);
}

async function start(status: HTMLElement): Promise<void> {
  const app = new PlayerApp(document.getElementById("stage") as HTMLCanvasElement);
  await app.boot(status);
}

const status = document.getElementById("status") as HTMLElement;
start(status).catch((error: unknown) => showFatal(status, error));
