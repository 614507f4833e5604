// The studio page in page-only mode, as an ordinary browser shows it: the page shell, its style sheet and
// its bundled script beside a project's files at one origin, in a temporary folder.
import { cp, mkdir, mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import type { Browser, Page } from "playwright-core";
import { afterAll, afterEach, beforeAll } from "vitest";
import { bundleForPage, launchChromium, startServer, type TestServer } from "./harness";
import { sampleFolder } from "./playerPage";

const repository = resolve(import.meta.dirname, "../..");
let studioScript: Promise<string> | undefined;

/** A folder with studio.html, studio.css, assets/studio.js and a copy of `project`, with `files` written over it. */
export async function studioFolder(project: string | null = sampleFolder, files: Record<string, unknown> = {}): Promise<string> {
  studioScript ??= bundleForPage(join(repository, "studio/main.tsx"));
  const folder = await mkdtemp(join(tmpdir(), "pokira-studio-"));
  await mkdir(join(folder, "assets"), { recursive: true });
  for (const page of ["studio.html", "studio.css", "inspector.css"]) await writeFile(join(folder, page), await readFile(join(repository, "pages", page)));
  await writeFile(join(folder, "assets/studio.js"), await studioScript);
  if (project) await cp(project, folder, { recursive: true, force: false, errorOnExist: true });
  for (const [path, contents] of Object.entries(files)) {
    await mkdir(dirname(join(folder, path)), { recursive: true });
    await writeFile(join(folder, path), typeof contents === "string" ? contents : JSON.stringify(contents));
  }
  return folder;
}

export async function studioServer(folder: string): Promise<TestServer> {
  return startServer({ root: folder, script: "" });
}

/**
 * Opens the studio page in a fresh context (with `storage` as its local storage) and waits until it shows
 * the editor or the welcome screen.
 */
export async function openStudio(browser: Browser, server: TestServer, storage: Record<string, string> = {}, viewport = { width: 1400, height: 860 }): Promise<Page> {
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  page.on("pageerror", (error) => console.error("page error:", error.message));
  await page.addInitScript((entries) => {
    if (sessionStorage.getItem("seeded")) return;
    sessionStorage.setItem("seeded", "1");
    for (const [key, value] of Object.entries(entries)) localStorage.setItem(key, value);
  }, storage);
  await page.goto(server.origin + "/studio.html");
  await page.waitForSelector(".editor, .welcome");
  return page;
}

/**
 * One Chromium and one served copy of the sample for a whole test file; `open` starts the studio page on
 * them and the page's context closes after its test.
 */
export function sampleStudioPerFile(): { readonly browser: Browser; open(storage?: Record<string, string>): Promise<Page> } {
  let browser: Browser;
  let folder: string;
  let server: TestServer;
  let page: Page | undefined;
  beforeAll(async () => {
    browser = await launchChromium();
    folder = await studioFolder();
    server = await studioServer(folder);
  });
  afterAll(async () => {
    await browser?.close();
    await server?.close();
    await rm(folder, { recursive: true, force: true });
  });
  afterEach(async () => {
    await page?.context().close();
    page = undefined;
  });
  return {
    get browser() {
      return browser;
    },
    async open(storage = {}) {
      page = await openStudio(browser, server, storage);
      return page;
    },
  };
}
