import { readFile, rm } from "node:fs/promises";
import { join } from "node:path";
import type { Browser, Page } from "playwright-core";
import { afterAll, afterEach, beforeAll, describe, expect, it } from "vitest";
import type { ManifestRecord, ProjectDoc } from "../../engine/content/types";
import type { PlayerHandle } from "../../player/PlayerApp";
import { launchChromium, startServer, type TestServer } from "./harness";
import { playerFolder, sampleFolder } from "./playerPage";

type PlayerWindow = Window & { pokira?: PlayerHandle };

let browser: Browser;
let server: TestServer | undefined;
let folder: string | undefined;

beforeAll(async () => {
  browser = await launchChromium();
});

afterAll(() => browser?.close());

afterEach(async () => {
  await Promise.all(browser.contexts().map((context) => context.close()));
  await server?.close();
  server = undefined;
  if (folder) await rm(folder, { recursive: true, force: true });
  folder = undefined;
});

interface OpenPlayer {
  page: Page;
  console: { type: string; text: string }[];
  errors: string[];
}

/**
 * Opens the player on a copy of `game` with `files` written over it; the drawing buffer is kept for
 * read-back. `initScript` runs before the page's own script (a stand-in for the desktop bridge).
 */
async function openPlayer(game: string | null, files?: Record<string, unknown>, initScript?: string): Promise<OpenPlayer> {
  folder = await playerFolder(game, files);
  server = await startServer({ root: folder, script: "" });
  const context = await browser.newContext({ viewport: { width: 960, height: 540 } });
  const page = await context.newPage();
  const messages: OpenPlayer["console"] = [];
  const errors: string[] = [];
  page.on("console", (message) => messages.push({ type: message.type(), text: message.text() }));
  page.on("pageerror", (error) => errors.push(error.message));
  if (initScript) await page.addInitScript(initScript);
  await page.goto(`${server.origin}/index.html?capture`);
  return { page, console: messages, errors };
}

/** Waits until the boot has removed the status layer and a few frames have run. */
async function booted(page: Page): Promise<void> {
  await page.waitForFunction(() => {
    const handle = (window as PlayerWindow).pokira;
    return handle !== undefined && document.getElementById("status") === null && handle.app.frames > 3;
  });
}

async function sceneSettled(page: Page, sceneId: string): Promise<void> {
  await page.waitForFunction(
    (id) => {
      const engine = (window as PlayerWindow).pokira!.engine;
      return engine.scene.id === id && engine.fadePhase === "idle" && engine.fadeAlpha === 0 && !(window as PlayerWindow).pokira!.app.switching;
    },
    sceneId,
    { timeout: 20_000 },
  );
}

/** A virtual point of the game in page pixels. */
function pagePoint(page: Page, x: number, y: number): Promise<{ x: number; y: number }> {
  return page.evaluate(
    ([vx, vy]) => {
      const { app, engine } = (window as PlayerWindow).pokira!;
      const fit = engine.screenFit(app.surface);
      const ratio = window.devicePixelRatio || 1;
      return { x: (fit.padX + vx! * fit.scale) / ratio, y: (fit.padY + vy! * fit.scale) / ratio };
    },
    [x, y],
  );
}

/** The drawn pixel under a virtual point of the game. */
function pixelAtVirtual(page: Page, x: number, y: number): Promise<number[]> {
  return page.evaluate(
    ([vx, vy]) => {
      const { app, engine } = (window as PlayerWindow).pokira!;
      const fit = engine.screenFit(app.surface);
      const gl = app.renderer.gl;
      const out = new Uint8Array(4);
      const sx = Math.floor(fit.padX + vx! * fit.scale);
      const sy = Math.floor(fit.padY + vy! * fit.scale);
      gl.bindFramebuffer(gl.FRAMEBUFFER, null);
      gl.readPixels(sx, gl.drawingBufferHeight - 1 - sy, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, out);
      return [...out];
    },
    [x, y],
  );
}

const near = (actual: number[], expected: number[], tolerance = 3) => actual.slice(0, 3).every((value, i) => Math.abs(value - expected[i]!) <= tolerance);
const byte = (value: number) => Math.round(value * 255);

describe("the player page", () => {
  it("boots the sample, taps through from the title to the wheel and passes the self-check there", async () => {
    const { page, errors, console: messages } = await openPlayer(sampleFolder);
    await booted(page);
    expect(await page.evaluate(() => (window as PlayerWindow).pokira!.engine.scene.id)).toBe("title");
    expect(messages.map((message) => message.text)).toContainEqual(expect.stringMatching(/^Core 自己テスト: \d+ 件すべて通過$/));

    // The title's opening talk holds the input lock for a while; presses on the start button go through once it has ended.
    const start = await pagePoint(page, 960, 602);
    await expect
      .poll(
        async () => {
          await page.mouse.click(start.x, start.y);
          return page.evaluate(() => {
            const engine = (window as PlayerWindow).pokira!.engine;
            return engine.scene.id === "wheel" || engine.pendingSceneId === "wheel";
          });
        },
        { timeout: 30_000, interval: 500 },
      )
      .toBe(true);
    await sceneSettled(page, "wheel");

    // While the sample draws its gauges as plain bars: water (at 80..108) starts at 60 of 100, form (at 36..64) at 0.
    const project = JSON.parse(await readFile(join(sampleFolder, "project.json"), "utf8")) as ProjectDoc;
    const pictured = project.gauges.some((gauge) => gauge.baseImage ?? gauge.fillImage ?? gauge.frameImage);
    if (!pictured) {
      const trough = [0.8, 0.84, 0.845].map(byte);
      expect(near(await pixelAtVirtual(page, 40 + 2 + 0.1 * 436, 94), [0x4a, 0xa3, 0xd8])).toBe(true);
      expect(near(await pixelAtVirtual(page, 40 + 440 - 4, 94), trough)).toBe(true);
      expect(near(await pixelAtVirtual(page, 40 + 440 - 4, 50), trough)).toBe(true);
    }

    const results = await page.evaluate(() => (window as PlayerWindow).pokira!.selfTest!());
    expect(results.filter((result) => !result.pass)).toEqual([]);
    expect(results.length).toBeGreaterThan(5);
    expect(errors).toEqual([]);
  });

  it("shows black around the game in a window of another shape", async () => {
    const { page } = await openPlayer(sampleFolder);
    await booted(page);
    await page.setViewportSize({ width: 1200, height: 540 });
    await page.waitForFunction(() => (window as PlayerWindow).pokira!.engine.screenFit((window as PlayerWindow).pokira!.app.surface).padX > 50);
    await page.waitForTimeout(100);
    expect(near(await pixelAtVirtual(page, -20, 540), [0, 0, 0])).toBe(true);
  });

  it("follows the first finger down only, until it lifts", async () => {
    const { page, errors } = await openPlayer(sampleFolder);
    await booted(page);
    await page.evaluate(() => {
      const engine = (window as PlayerWindow).pokira!.engine as unknown as Record<string, (...args: number[]) => void>;
      const calls: string[] = [];
      (window as unknown as { calls: string[] }).calls = calls;
      for (const name of ["pointerDown", "pointerMove", "pointerUp"]) {
        const original = engine[name]!.bind(engine);
        engine[name] = (...args: number[]) => {
          calls.push(name === "pointerUp" ? name : `${name} ${Math.round(args[0]!)}`);
          original(...args);
        };
      }
    });
    const cdp = await page.context().newCDPSession(page);
    const touch = (type: "touchStart" | "touchMove" | "touchEnd", points: [number, number, number][]) =>
      cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points.map(([id, x, y]) => ({ id, x, y })) });
    await touch("touchStart", [[1, 100, 300]]);
    await touch("touchStart", [[1, 100, 300], [2, 600, 300]]);
    await touch("touchMove", [[1, 100, 300], [2, 650, 300]]);
    await touch("touchMove", [[1, 120, 300], [2, 650, 300]]);
    await touch("touchEnd", [[1, 120, 300]]);
    await touch("touchEnd", []);
    await touch("touchStart", [[3, 200, 300]]);
    await touch("touchEnd", []);
    const ratio = await page.evaluate(() => window.devicePixelRatio || 1);
    const x = (css: number) => Math.round(css * ratio);
    expect(await page.evaluate(() => (window as unknown as { calls: string[] }).calls)).toEqual([
      `pointerDown ${x(100)}`,
      `pointerMove ${x(120)}`,
      "pointerUp",
      `pointerDown ${x(200)}`,
      "pointerUp",
    ]);
    expect(errors).toEqual([]);
  });

  it("shows the fatal status with the loader's message when project.json is missing", async () => {
    const { page } = await openPlayer(null);
    await page.waitForFunction(() => document.getElementById("status")?.classList.contains("fatal"));
    const text = await page.evaluate(() => document.getElementById("status")!.textContent!);
    expect(text.split("\n")[0]).toBe("project.json を読めませんでした (404)");
    expect(await page.evaluate(() => (window as PlayerWindow).pokira)).toBeUndefined();
  });

  it("enters a scene whose picture fails to load, says so, and switches again later", async () => {
    const manifest = JSON.parse(await readFile(join(sampleFolder, "manifest.json"), "utf8")) as ManifestRecord[];
    const broken = { id: "wheel/broken", scene: "wheel", name: "broken", src: "assets/wheel/broken.png", w: 4, h: 4 };
    const { page, errors } = await openPlayer(sampleFolder, { "manifest.json": [...manifest, broken] });
    await booted(page);
    await page.evaluate(() => {
      (window as PlayerWindow).pokira!.engine.uiSceneRequest = "wheel";
    });
    await sceneSettled(page, "wheel");
    expect(await page.evaluate(() => (window as PlayerWindow).pokira!.engine.statusLine)).toBe(
      "画像を読めませんでした: assets/wheel/broken.png (404)",
    );
    await page.evaluate(() => {
      (window as PlayerWindow).pokira!.engine.uiSceneRequest = "paint";
    });
    await sceneSettled(page, "paint");
    expect(errors).toEqual([]);
  });
});

describe("a stroke that opens a dialogue", () => {
  // The fixture's pot chats on every 100 px of stroke and starts a two-line talk at 300 px, both after the
  // game's 200 ms reaction pause, while the same press goes on stroking.
  it("ends the press: the talk's first line stays up until a new press, and a press after the last line acts at once", async () => {
    const { page, errors } = await openPlayer(join(import.meta.dirname, "../fixtures/stroke_talk"));
    await booted(page);
    const talk = () =>
      page.evaluate(() => {
        const { engine } = (window as PlayerWindow).pokira!;
        return { active: engine.actions.dialogueActive, shown: [...engine.actions.active.bubbles.values()].map((bubble) => bubble.text), status: engine.statusLine, gauge: engine.world.gauge("g") };
      });
    const left = await pagePoint(page, 100, 350);
    const right = await pagePoint(page, 450, 350);
    await page.mouse.move(left.x, left.y);
    await page.mouse.down();
    for (let i = 1; i <= 12; i++) {
      const to = i % 2 === 1 ? right : left;
      await page.mouse.move(to.x, to.y, { steps: 4 });
      await page.waitForTimeout(60);
    }
    await page.mouse.up();
    await page.waitForTimeout(400);
    expect(await talk()).toMatchObject({ active: true, shown: ["一行目"], status: expect.not.stringContaining("操作不可") });

    const elsewhere = await pagePoint(page, 600, 100);
    await page.mouse.click(elsewhere.x, elsewhere.y);
    expect((await talk()).shown).toEqual(["二行目"]);
    await page.mouse.click(elsewhere.x, elsewhere.y);
    const ended = await talk();
    expect(ended).toMatchObject({ active: false, status: expect.not.stringContaining("操作不可") });
    const bell = await pagePoint(page, 100, 75);
    await page.mouse.click(bell.x, bell.y);
    expect((await talk()).gauge).toBe(ended.gauge + 100);
    expect(errors).toEqual([]);
  });
});

/**
 * A desktop bridge that answers `is_release` with `release`, serves the game from the page itself and
 * records every command in `window.__commands`; `save_report` answers with a path.
 */
function bridgeScript(release: boolean): string {
  return `
    window.__commands = [];
    globalThis.__pokira = {
      invoke(cmd, args) {
        window.__commands.push({ cmd, args });
        if (cmd === "is_release") return Promise.resolve(${release});
        if (cmd === "external_assets_root") return Promise.resolve(false);
        if (cmd === "save_report") return Promise.resolve("reports/bench.txt");
        return Promise.reject(new Error("unknown command " + cmd));
      },
      listen() { return () => {}; },
      schemeBase(scheme) { return scheme + "://app/"; },
    };`;
}

type BridgeWindow = PlayerWindow & { __commands: { cmd: string; args: { text?: string } }[] };

describe("the author's tools", () => {
  it("show the HUD and key help on H in a check build, and the self-check report on T", async () => {
    const { page, errors } = await openPlayer(sampleFolder);
    await booted(page);
    // Hidden at start: it would cover the game's own gauges and buttons.
    expect(await page.locator(".hud, .keys").evaluateAll((nodes) => nodes.map((node) => (node as HTMLElement).hidden))).toEqual([true, true]);
    await page.keyboard.press("h");
    await page.waitForFunction(() => document.querySelector(".hud")?.textContent?.includes("ゲージ"));
    expect(await page.locator(".hud").textContent()).toContain("手の状態");
    expect(await page.locator(".keys").isVisible()).toBe(true);
    await page.keyboard.press("t");
    await expect.poll(() => page.locator(".benchout").textContent()).toMatch(/^\d+ \/ \d+ 通過\n/);
    await page.keyboard.press("Escape");
    expect(await page.locator(".benchout").count()).toBe(0);
    await page.keyboard.press("h");
    expect(await page.locator(".hud").isVisible()).toBe(false);
    expect(errors).toEqual([]);
  });

  it("are absent in a release build, where only the space bar pauses", async () => {
    const { page, errors } = await openPlayer(sampleFolder, undefined, bridgeScript(true));
    await booted(page);
    for (const key of ["h", "g", "b", "v"]) await page.keyboard.press(key);
    expect(await page.locator(".hud, .keys, .dbgpanel, .benchout").count()).toBe(0);
    expect(await page.evaluate(() => (window as PlayerWindow).pokira!.engine.showHotspots)).toBe(false);
    await page.keyboard.press(" ");
    expect(await page.evaluate(() => (window as PlayerWindow).pokira!.app.paused)).toBe(true);
    expect(errors).toEqual([]);
  });

  it("run the benchmark by themselves inside the desktop shell after a quiet spell, and save its report", async () => {
    const { page, errors } = await openPlayer(sampleFolder, undefined, bridgeScript(false));
    await booted(page);
    await page.waitForFunction(() => (window as unknown as BridgeWindow).__commands.some((command) => command.cmd === "save_report"), undefined, {
      timeout: 150_000,
    });
    const report = await page.evaluate(() => (window as unknown as BridgeWindow).__commands.find((command) => command.cmd === "save_report")!.args.text!);
    const lines = report.split("\n");
    expect(lines[0]).toBe("Pokira ベンチマーク結果");
    expect(lines.filter((line) => /^\s*×\d+\s/.test(line)).map((line) => line.trim().split(/\s+/)[0])).toEqual(["×1", "×2", "×4", "×8", "×16", "×32"]);
    // The report is saved, not shown.
    expect(await page.locator(".benchout").count()).toBe(0);
    expect(errors).toEqual([]);
    // The benchmark's six rounds run for their own fixed times; two cores shared with other test files
    // stretch the rest, so the limit only catches a benchmark that never ends.
  }, 180_000);
});
