import { identified, labelOr } from "../engine/sim/definitions";
import type { Engine } from "../engine/runtime/Engine";
import { sceneIds } from "./sceneIds";
import { stageDown, stageUp } from "./stageSteps";

type Scope = "scene" | "all";

/**
 * The author's side panel: sets gauges, stage states and flags directly. It lists only what the current
 * scene refers to, or everything; it is built when shown and again when the scene changes.
 */
export class DebugPanel {
  readonly element: HTMLDivElement;
  private scope: Scope = "scene";
  private builtFor: string | null = null;
  /** Refreshers of the values shown, run every frame while the panel is visible. */
  private updaters: (() => void)[] = [];

  constructor(
    parent: HTMLElement,
    private readonly engine: () => Engine,
  ) {
    this.element = document.createElement("div");
    this.element.className = "dbgpanel";
    this.element.hidden = true;
    parent.append(this.element);
  }

  isVisible(): boolean {
    return !this.element.hidden;
  }

  setVisible(on: boolean): void {
    this.element.hidden = !on;
    if (on) this.refresh();
  }

  toggle(): void {
    this.setVisible(!this.isVisible());
  }

  refresh(): void {
    if (!this.isVisible()) return;
    const { scene } = this.engine();
    if (this.builtFor !== scene.id) this.build();
    for (const update of this.updaters) update();
  }

  private build(): void {
    const engine = this.engine();
    const { world, project, scene } = engine;
    this.builtFor = scene.id;
    this.updaters = [];
    const ids = this.scope === "all" ? null : sceneIds(scene);
    const inScope = (id: string) => ids === null || ids.has(id);
    this.element.replaceChildren();

    const header = el("div", "head", `DEBUG\u3000${labelOr(scene.title, scene.id)}`);
    const scopeButton = button(this.scope === "scene" ? "このシーン" : "全部", () => {
      this.scope = this.scope === "scene" ? "all" : "scene";
      this.build();
      this.refresh();
    });
    scopeButton.title = "表示範囲の切替（このシーンのみ ⇄ 全部）";
    header.append(scopeButton);
    this.element.append(header);

    this.element.append(el("h4", "", "ゲージ"));
    for (const def of world.gaugeDefs.values()) {
      if (!inScope(def.id)) continue;
      const value = el("span", "value", "");
      const tenth = (def.max - def.min) / 10;
      const set = (next: number) => world.setGauge(def.id, Math.min(def.max, Math.max(def.min, next)));
      this.row(def.label, value, [
        button("0", () => set(def.min)),
        button("−10", () => set(world.gauge(def.id) - tenth)),
        button("＋10", () => set(world.gauge(def.id) + tenth)),
        button("MAX", () => set(def.max)),
      ]);
      this.updaters.push(() => (value.textContent = `${Math.round(world.gauge(def.id))} / ${def.max}`));
    }

    this.element.append(el("h4", "", "段階ステート（Lv＋で会話再生 / Lv−で戻す）"));
    for (const def of world.stateDefs.values()) {
      if (!def.stages || !inScope(def.id)) continue;
      const value = el("span", "value", "");
      this.row(def.label, value, [button("Lv−", () => stageDown(world, def.id)), button("Lv＋", () => stageUp(world, def.id))]);
      this.updaters.push(() => (value.textContent = `${world.state(def.id)}：${world.stageLabel(def.id, world.state(def.id))}`));
    }

    this.element.append(el("h4", "", "フラグ（OFF/ON で進行差分・初回フラグを戻す）"));
    for (const flag of identified(project.flags)) {
      if (!inScope(flag.id)) continue;
      const box = document.createElement("input");
      box.type = "checkbox";
      box.addEventListener("change", () => {
        world.setFlag(flag.id, box.checked);
        this.refresh();
      });
      const label = el("label", "flag", "");
      label.append(box, ` ${labelOr(flag.label, flag.id)}`);
      this.element.append(label);
      this.updaters.push(() => {
        if (document.activeElement !== box) box.checked = world.flag(flag.id);
      });
    }
  }

  private row(label: string, value: HTMLElement, buttons: HTMLButtonElement[]): void {
    const row = el("div", "row", "");
    row.append(el("span", "label", label), value, ...buttons);
    for (const pressed of buttons) pressed.addEventListener("click", () => this.refresh());
    this.element.append(row);
  }
}

function el<K extends keyof HTMLElementTagNameMap>(tag: K, className: string, text: string): HTMLElementTagNameMap[K] {
  const element = document.createElement(tag);
  if (className !== "") element.className = className;
  element.textContent = text;
  return element;
}

function button(label: string, onPress: () => void): HTMLButtonElement {
  const element = el("button", "", label);
  element.type = "button";
  element.addEventListener("click", onPress);
  return element;
}
