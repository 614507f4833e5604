import { hudHtml, type HudInput } from "./hudContent";

const REFRESH_MS = 100;

/** The author's HUD over the top-left of the game, rebuilt at most ten times a second and only when it changed. */
export class DebugHud {
  readonly element: HTMLDivElement;
  private shown = "";
  private renderedAt = -Infinity;

  constructor(parent: HTMLElement) {
    this.element = document.createElement("div");
    this.element.className = "hud";
    this.element.hidden = true;
    parent.append(this.element);
  }

  setVisible(on: boolean): void {
    this.element.hidden = !on;
    // Shown again, it should not wait for the next tenth of a second.
    if (on) this.renderedAt = -Infinity;
  }

  /** `gather` runs only when a refresh is due. */
  render(now: number, gather: () => HudInput): void {
    if (this.element.hidden || now - this.renderedAt < REFRESH_MS) return;
    this.renderedAt = now;
    const html = hudHtml(gather());
    if (html === this.shown) return;
    this.shown = html;
    this.element.innerHTML = html;
  }
}
