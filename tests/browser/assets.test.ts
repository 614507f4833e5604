import { copyFile, mkdir, mkdtemp, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import type { Browser, Page } from "playwright-core";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from "vitest";
import type { ContentPage } from "./contentPage";
import { bundleForPage, launchChromium, openTestPage, startServer, type TestServer } from "./harness";

const REAL_FONT = join(
  import.meta.dirname,
  "../../node_modules/@fontsource/source-code-pro/files/source-code-pro-latin-400-normal.woff2",
);

let browser: Browser;
let script: string;
let folder: string;
let server: TestServer;

beforeAll(async () => {
  script = await bundleForPage(join(import.meta.dirname, "contentPage.ts"));
  browser = await launchChromium();
});

afterAll(() => browser?.close());

beforeEach(async () => {
  folder = await mkdtemp(join(tmpdir(), "pokira-assets-"));
  await mkdir(join(folder, "fonts"));
  server = await startServer({ root: folder, script });
});

afterEach(async () => {
  await Promise.all(browser.contexts().map((context) => context.close()));
  await server.close();
  await rm(folder, { recursive: true, force: true });
});

const manifest = [{ id: "kiln/bg", scene: "kiln", name: "bg", src: "assets/kiln/bg.png", w: 4, h: 2 }];

describe("loadManifest", () => {
  it("returns the records, fetching with the version when one is given", async () => {
    await writeFile(join(folder, "manifest.json"), JSON.stringify(manifest));
    const { page } = await openTestPage(browser, server);
    const records = await page.evaluate(() => (window as unknown as ContentPage).content.loadManifest(undefined, "17"));
    expect(records).toEqual(manifest);
    expect(server.requests).toContain("/manifest.json?v=17");
  });

  it("fails with its message when the manifest is missing", async () => {
    const { page } = await openTestPage(browser, server);
    const message = await page.evaluate(() =>
      (window as unknown as ContentPage).content.loadManifest().then(
        () => "",
        (error: Error) => error.message,
      ),
    );
    expect(message).toBe("manifest.json を読めませんでした (404)");
  });

  it("reads below the game-data scheme when the desktop host reports an external root", async () => {
    await mkdir(join(folder, "game"));
    await writeFile(join(folder, "game/manifest.json"), JSON.stringify(manifest));
    const fakeHost = `window.__pokira = {
      invoke: async (cmd) => (cmd === "external_assets_root" ? "/games/pottery/gamedata" : null),
      listen: () => () => {},
      schemeBase: () => location.origin + "/game/",
    };`;
    const { page } = await openTestPage(browser, server, fakeHost);
    const result = await page.evaluate(async () => {
      const { content } = window as unknown as ContentPage;
      const mode = await content.detectAssetSource();
      return { mode, records: await content.loadManifest() };
    });
    expect(result).toEqual({ mode: "external", records: manifest });
    expect(server.requests).toContain("/game/manifest.json");
  });
});

describe("loadFonts", () => {
  const fonts = [
    { family: "CodeFont", src: "fonts/CodeFont.woff2" },
    { family: "Broken", src: "fonts/Broken.woff2" },
  ];

  // The faces of a family in the document's font set, and whether the one face is the one seen last time.
  async function facesOf(page: Page, family: string) {
    return page.evaluate((name) => {
      const faces = [...document.fonts].filter((face) => face.family === name);
      const globals = window as unknown as { previousFace?: FontFace };
      const sameAsPrevious = faces.length === 1 && faces[0] === globals.previousFace;
      globals.previousFace = faces[0];
      return { count: faces.length, status: faces[0]?.status, sameAsPrevious };
    }, family);
  }

  const loadFontsIn = (page: Page, version?: string) =>
    page.evaluate((v) => (window as unknown as ContentPage).content.loadFonts(v ?? undefined), version ?? null);

  it("registers each family once, replaces it on a versioned reload and keeps it when the reload breaks", async () => {
    await writeFile(join(folder, "fonts.json"), JSON.stringify(fonts));
    await copyFile(REAL_FONT, join(folder, "fonts/CodeFont.woff2"));
    await writeFile(join(folder, "fonts/Broken.woff2"), "not a font");
    const { page, console } = await openTestPage(browser, server);
    const fontRequests = () => server.requests.filter((path) => path.startsWith("/fonts/CodeFont"));

    expect(await loadFontsIn(page)).toEqual([fonts[0]]);
    expect(console.map((message) => message.text)).toContainEqual(expect.stringMatching(/^書体を読めませんでした: fonts\/Broken\.woff2 /));
    expect(await facesOf(page, "CodeFont")).toMatchObject({ count: 1, status: "loaded" });

    expect(await loadFontsIn(page)).toEqual([fonts[0]]);
    expect(await facesOf(page, "CodeFont")).toMatchObject({ count: 1, sameAsPrevious: true });
    expect(fontRequests()).toEqual(["/fonts/CodeFont.woff2"]);

    expect(await loadFontsIn(page, "2")).toEqual([fonts[0]]);
    expect(await facesOf(page, "CodeFont")).toMatchObject({ count: 1, status: "loaded", sameAsPrevious: false });
    expect(fontRequests()).toEqual(["/fonts/CodeFont.woff2", "/fonts/CodeFont.woff2?v=2"]);

    await writeFile(join(folder, "fonts/CodeFont.woff2"), "damaged on disk");
    const warningsBefore = console.length;
    expect(await loadFontsIn(page, "3")).toEqual([fonts[0]]);
    expect(await facesOf(page, "CodeFont")).toMatchObject({ count: 1, status: "loaded", sameAsPrevious: true });
    expect(console.slice(warningsBefore).map((message) => message.text)).toContainEqual(
      expect.stringMatching(/^書体を読めませんでした: fonts\/CodeFont\.woff2 /),
    );
  });

  it("gives an empty list without a font list", async () => {
    const { page } = await openTestPage(browser, server);
    expect(await loadFontsIn(page)).toEqual([]);
  });
});
