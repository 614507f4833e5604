import { mkdir, mkdtemp, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import type { Browser } from "playwright-core";
import { afterAll, afterEach, beforeAll, describe, expect, it } from "vitest";
import type { ContentPage } from "./contentPage";
import { bundleForPage, launchChromium, openTestPage, startServer, type ServerOptions, type TestServer } from "./harness";

let browser: Browser;
let script: string;
let folder: string;
let server: TestServer | undefined;

beforeAll(async () => {
  script = await bundleForPage(join(import.meta.dirname, "contentPage.ts"));
  browser = await launchChromium();
});

afterAll(() => browser?.close());

afterEach(async () => {
  await Promise.all(browser.contexts().map((context) => context.close()));
  await server?.close();
  server = undefined;
  await rm(folder, { recursive: true, force: true });
});

async function projectFolder(files: Record<string, unknown>): Promise<string> {
  folder = await mkdtemp(join(tmpdir(), "pokira-load-"));
  for (const [path, contents] of Object.entries(files)) {
    await mkdir(dirname(join(folder, path)), { recursive: true });
    await writeFile(join(folder, path), typeof contents === "string" ? contents : JSON.stringify(contents));
  }
  return folder;
}

async function load(files: Record<string, unknown>, missingFiles?: ServerOptions["missingFiles"]) {
  server = await startServer({ root: await projectFolder(files), script, missingFiles });
  const { page, console } = await openTestPage(browser, server);
  const outcome = await page.evaluate(async () => {
    const { content } = window as unknown as ContentPage;
    try {
      return { loaded: await content.loadProject(content.resolveAssetUrl) };
    } catch (error) {
      return { error: (error as Error).message };
    }
  });
  const warnings = console.filter((message) => message.type === "warning").map((message) => message.text);
  return { ...outcome, warnings, page };
}

const project = (formatVersion: string, scenes: string[]) => ({
  formatVersion,
  meta: { title: "テスト", virtualWidth: 1920, virtualHeight: 1080 },
  scenes,
  defaultDifficulty: "normal",
  difficulties: [{ id: "normal", label: "ふつう", gainScale: {} }],
  gauges: [],
  states: [],
  flags: [],
});

const scene = (id: string) => ({ id, title: id, enabledGauges: [], assetScenes: [], windows: [{ id: "w", layers: [{ name: "a", align: "top-center" }] }] });

describe("loadProject", () => {
  it("loads the project and its scenes in the listed order, normalised, without warnings", async () => {
    const result = await load({
      "project.json": project("0.1", ["scenes/b.json", "scenes/a.json"]),
      "scenes/a.json": scene("a"),
      "scenes/b.json": scene("b"),
    });
    expect(result.error).toBeUndefined();
    expect(result.loaded!.scenes.map((loaded) => loaded.id)).toEqual(["b", "a"]);
    expect(result.loaded!.scenes[0]!.windows[0]!.layers[0]!.align).toBe("top");
    expect(result.loaded!.scenes[0]!.actions).toEqual([]);
    expect(result.warnings).toEqual([]);
  });

  it("reads another format version unchanged and warns once", async () => {
    const document = { ...project("0.2", ["scenes/a.json"]), futureKey: { kept: true } };
    const result = await load({ "project.json": document, "scenes/a.json": scene("a") });
    expect(result.loaded!.project).toEqual(document);
    expect(result.warnings).toEqual([
      "データ形式のバージョンが違います（ファイル: 0.2 / エンジン: 0.1）。v0.1 では変換を行わずそのまま読み込みます。",
    ]);
  });

  it("fails on a missing project with the URL and status", async () => {
    expect((await load({})).error).toBe("project.json を読めませんでした (404)");
  });

  it("fails on an index page served in place of the project with the HTML message, not a parse error", async () => {
    expect((await load({}, "indexPage")).error).toBe(
      "project.json が JSON ではなく HTML を返しました。\nプロジェクトフォルダが見つかっていない可能性があります。",
    );
  });

  it("fails on broken JSON with the place it breaks and the parser's message", async () => {
    const broken = '{"meta": {';
    const result = await load({ "project.json": broken });
    const parserMessage = await result.page.evaluate((text) => {
      try {
        JSON.parse(text);
        return "";
      } catch (error) {
        return (error as Error).message;
      }
    }, broken);
    expect(parserMessage).not.toBe("");
    expect(result.error).toBe(`project.json の JSON の書き方に誤りがあります: 1 行 11 文字目（${parserMessage}）`);
  });

  it.each([["[]"], ['{"meta": {}}'], ['{"scenes": "scenes/a.json"}']])(
    "fails on JSON that is not a project document (%s) with a clear message",
    async (text) => {
      expect((await load({ "project.json": text })).error).toBe(
        "project.json はプロジェクトの形式ではありません（scenes の一覧がありません）",
      );
    },
  );

  it("stops at the first scene that cannot be read", async () => {
    const result = await load({
      "project.json": project("0.1", ["scenes/a.json", "scenes/missing.json", "scenes/c.json"]),
      "scenes/a.json": scene("a"),
      "scenes/c.json": scene("c"),
    });
    expect(result.error).toBe("scenes/missing.json を読めませんでした (404)");
    const documents = server!.requests.filter((path) => path.endsWith(".json"));
    expect(documents).toEqual(["/project.json", "/scenes/a.json", "/scenes/missing.json"]);
  });

  it("leaves out a scene file that holds no scene and reports it, loading the rest in their shape", async () => {
    const result = await load({
      "project.json": project("0.1", ["scenes/a.json", "scenes/null.json", "scenes/list.json", "scenes/c.json"]),
      "scenes/a.json": { ...scene("a"), assetScenes: "a" },
      "scenes/null.json": "null",
      "scenes/list.json": "[]",
      "scenes/c.json": scene("c"),
    });
    expect(result.loaded!.scenes.map((loaded) => [loaded.id, loaded.assetScenes])).toEqual([
      ["a", ["a"]],
      ["c", []],
    ]);
    expect(result.loaded!.shapeIssues!.map((issue) => `${issue.where}: ${issue.message}`)).toEqual([
      "a / assetScenes: 一覧ではないため一つだけの一覧にしました",
      "scenes/null.json: シーンの形式ではないため読み込みませんでした",
      "scenes/list.json: シーンの形式ではないため読み込みませんでした",
    ]);
  });
});

describe("loadManifest", () => {
  it.each([
    ['{"id": "a"}', "manifest.json が素材の一覧になっていません"],
    ["[1,", "manifest.json の JSON の書き方に誤りがあります: 1 行 4 文字目（"],
  ])("fails on %s with its message", async (text, message) => {
    server = await startServer({ root: await projectFolder({ "manifest.json": text }), script });
    const { page } = await openTestPage(browser, server);
    const error = await page.evaluate(() => (window as unknown as ContentPage).content.loadManifest().then(() => "", (failure: Error) => failure.message));
    expect(error.startsWith(message)).toBe(true);
  });

  it("skips entries that name no picture", async () => {
    const picture = { id: "wheel/bg", scene: "wheel", name: "bg", src: "assets/wheel/bg.png", w: 4, h: 2 };
    server = await startServer({ root: await projectFolder({ "manifest.json": [null, picture, { id: 5 }] }), script });
    const { page } = await openTestPage(browser, server);
    expect(await page.evaluate(() => (window as unknown as ContentPage).content.loadManifest())).toEqual([picture]);
  });
});
