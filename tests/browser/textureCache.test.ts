import { mkdir, mkdtemp, rm, stat, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import type { Browser, Page } from "playwright-core";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from "vitest";
import type { ManifestRecord } from "../../engine/content/types";
import { bundleForPage, launchChromium, openTestPage, startServer, type TestServer } from "./harness";
import { encodePng, gammaChunk } from "./pngFile";
import type { RuntimePage } from "./runtimePage";

let browser: Browser;
let script: string;
let folder: string;
let server: TestServer;
let page: Page;

/** A picture record and its file: `w` × `h` pixels of one colour. */
function picture(id: string, w: number, h: number): ManifestRecord {
  const slash = id.indexOf("/");
  return { id, scene: slash < 0 ? "" : id.slice(0, slash), name: id.slice(slash + 1), src: `assets/${id}.png`, w, h };
}

const pictures = [
  picture("logo", 2, 1),
  picture("common/frame", 1, 3),
  picture("wheel/bg", 4, 2),
  picture("wheel/p10", 1, 1),
  picture("wheel/p2", 1, 1),
  picture("wheel/p1", 1, 1),
  picture("kiln/bg", 3, 3),
];

async function writePicture(record: ManifestRecord, pixel = [10, 20, 30, 255]): Promise<void> {
  const file = join(folder, record.src);
  await mkdir(dirname(file), { recursive: true });
  const pixels = Array.from({ length: record.w * record.h }, () => pixel).flat();
  // The gamma claim must not change the stored values: pictures are decoded without colour conversion.
  await writeFile(file, encodePng(record.w, record.h, pixels, [gammaChunk(1)]));
}

beforeAll(async () => {
  script = await bundleForPage(join(import.meta.dirname, "runtimePage.ts"));
  browser = await launchChromium();
});

afterAll(() => browser?.close());

beforeEach(async () => {
  folder = await mkdtemp(join(tmpdir(), "pokira-textures-"));
  for (const record of pictures) await writePicture(record);
  server = await startServer({ root: folder, script });
  ({ page } = await openTestPage(browser, server));
});

afterEach(async () => {
  await Promise.all(browser.contexts().map((context) => context.close()));
  await server.close();
  await rm(folder, { recursive: true, force: true });
});

describe("TextureCache", () => {
  it("loads a manifest's pictures, indexes them by id and name, and frees the other scenes' on unloading", async () => {
    const result = await page.evaluate(async (records) => {
      const rt = (window as unknown as RuntimePage).runtime;
      const gl = document.createElement("canvas").getContext("webgl2")!;
      const cache = new rt.TextureCache(gl);
      const progress: [number, number][] = [];
      const report = await cache.load(records, (done, total) => progress.push([done, total]), 3);
      const kiln = cache.get("kiln/bg")!.tex;
      const before = {
        size: cache.size,
        bgScenes: cache.find("bg").map(({ entry }) => entry.scene).sort(),
        prefixed: cache.findPrefix("wheel", "p").map(({ entry }) => entry.name),
        vram: cache.vramBytes(),
      };
      const freed = cache.unloadExcept(["wheel"]);
      return {
        report,
        progress,
        before,
        freed,
        kilnStillTexture: gl.isTexture(kiln),
        scenes: [...cache.loadedScenes()].sort(),
        bgScenes: cache.find("bg").map(({ entry }) => entry.scene),
        vram: cache.vramBytes(),
      };
    }, pictures);

    const sizes = await Promise.all(pictures.map((record) => stat(join(folder, record.src)).then((s) => s.size)));
    expect(result.report).toMatchObject({ count: 7, bytes: sizes.reduce((a, b) => a + b) });
    expect(result.report.totalMs).toBeGreaterThan(0);
    expect(result.progress.map(([done]) => done)).toEqual([1, 2, 3, 4, 5, 6, 7]);
    expect(result.progress.every(([, total]) => total === 7)).toBe(true);
    expect(result.before).toEqual({ size: 7, bgScenes: ["kiln", "wheel"], prefixed: ["p1", "p2", "p10"], vram: 4 * 25 });
    expect(result.freed).toBe(3 * 3 * 4);
    expect(result.kilnStillTexture).toBe(false);
    expect(result.scenes).toEqual(["", "common", "wheel"]);
    expect(result.bgScenes).toEqual(["wheel"]);
    expect(result.vram).toBe(4 * 16);
  });

  it("holds premultiplied pixels exactly as stored in the file", async () => {
    const record = picture("wheel/glaze", 1, 1);
    await writePicture(record, [200, 100, 50, 128]);
    const texel = await page.evaluate(async (record) => {
      const rt = (window as unknown as RuntimePage).runtime;
      const gl = document.createElement("canvas").getContext("webgl2")!;
      const cache = new rt.TextureCache(gl);
      await cache.load([record]);
      return [...rt.texturePixels(gl, cache.get(record.id)!.tex, 1, 1)];
    }, record);
    expect(texel).toEqual([100, 50, 25, 128]);
  });

  it.each([
    ["is missing", null, "画像を読めませんでした: assets/wheel/bad.png (404)"],
    ["cannot be decoded", "not a png", "画像を読めませんでした: assets/wheel/bad.png"],
  ])("fails the whole load when a picture %s and keeps the pictures loaded before it", async (_, content, message) => {
    const bad = picture("wheel/bad", 1, 1);
    if (content !== null) await writeFile(join(folder, bad.src), content);
    const result = await page.evaluate(
      async ([first, bad]) => {
        const rt = (window as unknown as RuntimePage).runtime;
        const cache = new rt.TextureCache(document.createElement("canvas").getContext("webgl2")!);
        const message = await cache.load([first, bad], undefined, 1, "7").then(
          () => "",
          (error: Error) => error.message,
        );
        return { message, ids: cache.all().map(({ entry }) => entry.id) };
      },
      [pictures[0]!, bad] as const,
    );
    expect(result).toEqual({ message, ids: ["logo"] });
    expect(server.requests).toContain("/assets/logo.png?v=7");
  });

  it("replaces a reloaded picture, freeing the old texture and keeping one entry under its name", async () => {
    const result = await page.evaluate(async (record) => {
      const rt = (window as unknown as RuntimePage).runtime;
      const gl = document.createElement("canvas").getContext("webgl2")!;
      const cache = new rt.TextureCache(gl);
      await cache.load([record]);
      const old = cache.get(record.id)!.tex;
      await cache.load([record], undefined, 8, "2");
      return { oldAlive: gl.isTexture(old), named: cache.find(record.name).length, size: cache.size };
    }, pictures[2]!);
    expect(result).toEqual({ oldAlive: false, named: 1, size: 1 });
  });
});
