// The project tree in Chromium against the real studio page and its store: defaults, following the
// selection, rename, add and delete, and dragging rows.
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { sampleStudioPerFile } from "./studioPage";

const sample = sampleStudioPerFile();
let page: Page;

type Studio = {
  project: { gauges: { id: string }[]; states: { id: string }[] };
  scene: { windows: { id: string; canvas: { w: number }; layers: { name: string; x: number }[]; buttons?: { id: string; name?: string }[]; views?: { layers: { name: string }[] }[] }[] };
  scenes: { id: string }[];
  undoDepth: number;
  lastEdit: string;
  selection: unknown;
  selectScene(index: number): void;
  setSelection(selection: unknown): void;
};

function inStudio<T, A = undefined>(run: (studio: Studio, arg: A) => T, arg?: A): Promise<T> {
  return page.evaluate(
    ([source, value]) => new Function("studio", "arg", `return (${source})(studio, arg)`)(((window as unknown as { pokira: unknown }).pokira as { studio: Studio }).studio, value),
    [run.toString(), arg] as const,
  ) as Promise<T>;
}

async function openScene(id: string): Promise<void> {
  await inStudio((studio, sceneId) => studio.selectScene(studio.scenes.findIndex((scene) => scene.id === sceneId)), id);
}

const sectionTitles = () => page.locator(".section-head .section-title").allTextContents();
const foldedSections = () => page.evaluate(() => [...document.querySelectorAll(".tree-section")].filter((section) => section.querySelectorAll(".tree-row").length === 0).map((section) => (section as HTMLElement).dataset.section));
const row = (key: string) => page.locator(`.tree-row[data-key="${key}"]`);

/** The row, once the tree (which draws only the rows in view) is scrolled to where it is drawn. */
async function drawnRow(key: string) {
  for (let top = 0; (await row(key).count()) === 0; top += 200) {
    const more = await page.locator(".tree-body").evaluate((body, to) => {
      body.scrollTop = to;
      return to < body.scrollHeight;
    }, top);
    if (!more) throw new Error(`the tree has no row ${key}`);
    await page.waitForTimeout(30);
  }
  return row(key);
}

/** A drag with the real mouse: press on one row, move in steps, release at a point of the target row. */
async function dragRow(from: string, to: string, where: "upper" | "lower", finish: "release" | "escape" = "release") {
  const source = (await row(from).boundingBox())!;
  await page.mouse.move(source.x + 60, source.y + source.height / 2);
  await page.mouse.down();
  await page.mouse.move(source.x + 60, source.y + source.height / 2 + 8, { steps: 2 });
  const target = (await row(to).boundingBox())!;
  await page.mouse.move(target.x + 60, target.y + (where === "upper" ? 6 : target.height - 6), { steps: 4 });
  if (finish === "escape") await page.keyboard.press("Escape");
  await page.mouse.up();
}

describe("project tree", () => {
  it("starts on the basic tab with the rarely used sections folded, and remembers tab and folds", async () => {
    page = await sample.open();
    expect(await sectionTitles()).toEqual(["プロジェクト", "難易度", "音源", "記録（テストプレイ）", "会話", "共通UI"]);
    expect(await foldedSections()).toEqual(["dif", "aud", "ui"]);
    await page.click('.tree-tabs button:has-text("状態")');
    expect(await sectionTitles()).toEqual(["ゲージ", "ステート", "フラグ", "実行時パラメータ", "設定値", "会話"]);
    expect(await foldedSections()).toEqual(["prm", "set"]);
    await page.click('.section-head:has-text("ゲージ")');
    expect(await page.evaluate(() => [localStorage.getItem("pokira.tree.group"), JSON.parse(localStorage.getItem("pokira.tree.folded")!).gau])).toEqual(["data", true]);
    await page.reload();
    await page.waitForSelector(".editor");
    expect(await foldedSections()).toEqual(["gau", "prm", "set"]);
  });

  it("selecting a layer elsewhere switches to its tab, unfolds its section and selects its row", async () => {
    page = await sample.open({ "pokira.tree.group": "data", "pokira.tree.folded": JSON.stringify({ win: true, "win:title_main": true }) });
    await inStudio((studio) => studio.setSelection({ kind: "layer", windowId: "title_main", index: 1 }));
    await page.waitForSelector('.tree-row.selected[data-key="lyr:title_main:1"]');
    expect(await page.evaluate(() => localStorage.getItem("pokira.tree.group"))).toBe("screen");
    expect(await page.textContent(".tree-tabs .active")).toBe("画面");
  });

  it("reaches the confirmation look from its row under the common UI and from the project form", async () => {
    page = await sample.open({ "pokira.tree.folded": JSON.stringify({}) });
    await (await drawnRow("confirm")).click();
    expect(await inStudio((studio) => studio.selection)).toEqual({ kind: "confirm" });
    await page.waitForSelector('.form[data-kind="confirm"]');
    await inStudio((studio) => studio.setSelection({ kind: "project" }));
    await page.click('.inspector button:has-text("確認ポップアップの見た目を開く")');
    expect(await inStudio((studio) => studio.selection)).toEqual({ kind: "confirm" });
  });

  it("a right-click selects a row and offers what the row does, with its keys; no browser menu", async () => {
    page = await sample.open({ "pokira.tree.group": "screen" });
    const layers = () => inStudio((studio) => studio.scene.windows.find((window) => window.id === "title_main")!.layers.map((layer) => layer.name));
    const before = await layers();
    await row("lyr:title_main:0").click({ button: "right" });
    expect(await inStudio((studio) => studio.selection)).toMatchObject({ kind: "layer", windowId: "title_main", index: 0 });
    expect(await page.locator(".row-menu .menu-item").allTextContents()).toEqual(["名前を変更F2", "複製Ctrl+D", "上へ", "下へ", "削除Delete"]);
    await page.locator(".row-menu .menu-item", { hasText: "複製" }).click();
    expect(await layers()).toEqual([before[0], expect.any(String), ...before.slice(1)]);
    expect(await page.locator(".row-menu").count()).toBe(0);
    await row("lyr:title_main:0").click({ button: "right" });
    await page.locator(".row-menu .menu-item", { hasText: "名前を変更" }).click();
    expect(await page.locator(".rename-field").count()).toBe(1);
  });

  it("renames in place through the store; an empty name changes nothing and Escape cancels", async () => {
    page = await sample.open({ "pokira.tree.group": "screen" });
    await row("lyr:title_main:0").dblclick();
    await page.fill(".rename-field", "  看板  ");
    await page.press(".rename-field", "Enter");
    expect(await inStudio((studio) => [studio.scene.windows[0]!.layers[0]!.name, studio.lastEdit, studio.undoDepth])).toEqual(["看板", "名前を変更", 1]);

    await row("btn:title_main:0").dblclick();
    await page.fill(".rename-field", "   ");
    await page.press(".rename-field", "Enter");
    await row("btn:title_main:1").focus();
    await page.keyboard.press("F2");
    await page.fill(".rename-field", "取り消し");
    await page.press(".rename-field", "Escape");
    expect(await inStudio((studio) => [studio.undoDepth, studio.scene.windows[0]!.buttons!.map((button) => button.name ?? null)])).toEqual([1, [null, null, null]]);
    expect(await page.locator(".pane-strip").count()).toBe(0);
  });

  it("renaming a layer that lives in a view renames that view's layer", async () => {
    page = await sample.open({ "pokira.tree.group": "screen" });
    await openScene("wheel");
    await row("lyr:wheel_main:v1:0").dblclick();
    await page.fill(".rename-field", "横から");
    await page.press(".rename-field", "Enter");
    expect(await inStudio((studio) => studio.scene.windows[0]!.views!.map((view) => view.layers[0]!.name))).toEqual([expect.any(String), "横から"]);
    expect(await inStudio((studio) => studio.scene.windows[0]!.views![0]!.layers[0]!.name)).not.toBe("横から");
  });

  it("adds through the section's button and deletes only when the confirmation says yes", async () => {
    page = await sample.open({ "pokira.tree.group": "data" });
    const gauges = () => inStudio((studio) => studio.project.gauges.map((gauge) => gauge.id));
    const before = await gauges();
    await page.click('.section-head:has-text("ゲージ") [title="追加"]');
    const added = await gauges();
    expect(added.length).toBe(before.length + 1);
    const newId = added[added.length - 1]!;
    expect(await page.textContent('.section-head:has-text("ゲージ") .badge')).toBe(String(added.length));
    await page.waitForSelector(`.tree-row.selected[data-key="gauge:${newId}"]`);

    const answers = [false, true];
    const asked: string[] = [];
    page.on("dialog", (dialog) => {
      asked.push(dialog.message());
      void (answers.shift() ? dialog.accept() : dialog.dismiss());
    });
    for (let attempt = 0; attempt < 2; attempt++) {
      await row(`gauge:${newId}`).hover();
      await row(`gauge:${newId}`).locator('[title="削除"]').click();
    }
    await expect.poll(gauges).toEqual(before);
    expect(asked.length).toBe(2);
    expect(asked[0]).toMatch(/^「.+」を削除します。よろしいですか？$/);
  });

  it("dragging a gauge below another reorders, onto a state does nothing, and Escape drops nothing", async () => {
    page = await sample.open({ "pokira.tree.group": "data" });
    const order = () => inStudio((studio) => [studio.project.gauges.map((gauge) => gauge.id), studio.project.states.map((state) => state.id), studio.undoDepth] as [string[], string[], number]);
    const [gauges, states] = await order();
    await dragRow(`gauge:${gauges[0]}`, `state:${states[1]}`, "lower");
    await dragRow(`gauge:${gauges[0]}`, `gauge:${gauges[1]}`, "lower", "escape");
    expect(await order()).toEqual([gauges, states, 0]);
    await dragRow(`gauge:${gauges[0]}`, `gauge:${gauges[1]}`, "lower");
    expect(await order()).toEqual([[gauges[1], gauges[0], ...gauges.slice(2)], states, 1]);
  });

  it("a layer dragged onto the lower half of another window's layer moves there, scaled to that canvas", async () => {
    const folded = { scn: true, "win:kiln_main": true, "win:kiln_guide": true };
    page = await sample.open({ "pokira.tree.group": "screen", "pokira.tree.folded": JSON.stringify(folded) });
    await openScene("kiln");
    const before = await inStudio((studio) => studio.scene.windows.map((window) => ({ id: window.id, w: window.canvas.w, layers: window.layers.map((layer): [string, number] => [layer.name, layer.x]) })));
    const peek = before.find((window) => window.id === "kiln_peek")!;
    const potter = before.find((window) => window.id === "kiln_potter")!;
    await dragRow("lyr:kiln_peek:0", "lyr:kiln_potter:0", "lower");
    const after = await inStudio((studio) => studio.scene.windows.map((window) => ({ id: window.id, layers: window.layers.map((layer) => [layer.name, layer.x]) })));
    const [name, x] = peek.layers[0]!;
    expect(after.find((window) => window.id === "kiln_peek")!.layers).toEqual(peek.layers.slice(1));
    expect(after.find((window) => window.id === "kiln_potter")!.layers).toEqual([potter.layers[0], [name, Math.round(x * (potter.w / peek.w))], ...potter.layers.slice(1)]);
  });

  it("the filter hides the rows whose names do not match, and keeps the section heads", async () => {
    page = await sample.open({ "pokira.tree.group": "screen" });
    await page.fill(".tree-filter input", "ろく");
    expect(await page.locator(".tree-row .row-name").allTextContents()).toEqual(["ろくろ"]);
    expect(await sectionTitles()).toEqual(["シーン", "ウィンドウ", "会話"]);
    await page.click('[title="絞り込みを消す"]');
    expect(await page.locator(".tree-row .row-name").count()).toBeGreaterThan(5);
  });

  it("a long tree draws only the rows near the view, keeps its full scroll range and brings a far selection into view", async () => {
    page = await sample.open({ "pokira.tree.group": "screen" });
    const layers = await page.evaluate(() => {
      const studio = (window as unknown as { pokira: { studio: { edit(label: string, change: () => void): void; scene: { windows: { layers: object[] }[] } } } }).pokira.studio;
      const target = studio.scene.windows[0]!;
      studio.edit("増やす", () => {
        const first = target.layers[0]!;
        for (let copy = 0; copy < 1500; copy++) target.layers.push({ ...structuredClone(first), name: `複製${copy}` });
      });
      return target.layers.length;
    });
    const windowId = await inStudio((studio) => studio.scene.windows[0]!.id);
    const tree = page.locator(".tree-body");
    const drawn = () => page.locator(".tree-row").count();
    await page.waitForFunction((count) => document.querySelector(".tree-body")!.scrollHeight > count * 28, layers);
    expect(await drawn()).toBeLessThan(300);

    // A selection far down scrolls the tree to it and draws it selected, inside the view.
    await inStudio((studio, id) => studio.setSelection({ kind: "layer", windowId: id, index: 1400 }), windowId);
    const far = row(`lyr:${windowId}:1400`);
    await page.waitForSelector(`.tree-row.selected[data-key="lyr:${windowId}:1400"]`);
    const view = (await tree.boundingBox())!;
    const box = (await far.boundingBox())!;
    expect(box.y).toBeGreaterThanOrEqual(view.y - 1);
    expect(box.y + box.height).toBeLessThanOrEqual(view.y + view.height + 1);
    expect(await drawn()).toBeLessThan(300);

    // Rows drawn after a scroll sit where they belong: the real mouse on one selects that one.
    await tree.evaluate((body) => (body.scrollTop = body.scrollHeight / 3));
    await page.evaluate(() => new Promise((next) => requestAnimationFrame(() => requestAnimationFrame(next))));
    const middle = { x: view.x + 80, y: view.y + view.height / 2 };
    const key = await page.evaluate(({ x, y }) => document.elementFromPoint(x, y)?.closest<HTMLElement>(".tree-row")?.dataset.key, middle);
    expect(key).toMatch(new RegExp(`^lyr:${windowId}:\\d+$`));
    const expected = Math.floor((await tree.evaluate((body) => body.scrollTop)) / 28);
    expect(Math.abs(Number(key!.split(":")[2]) - expected)).toBeLessThan(60);
    await page.mouse.click(middle.x, middle.y);
    expect(await inStudio((studio) => studio.selection)).toEqual({ kind: "layer", windowId, index: Number(key!.split(":")[2]) });
  });
});
