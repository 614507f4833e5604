// Shared pieces of the Chromium tests: a static file server on 127.0.0.1, the bundled page script under
// test, and the browser itself.
import { build } from "esbuild";
import { readFile } from "node:fs/promises";
import { createServer, type ServerResponse } from "node:http";
import type { AddressInfo } from "node:net";
import { dirname, extname, resolve, sep } from "node:path";
import { chromium, type Browser, type ConsoleMessage, type Page } from "playwright-core";
import { afterAll, afterEach, beforeAll, beforeEach } from "vitest";

/** Bundles a page entry that puts the functions under test on `window`. */
export async function bundleForPage(entryFile: string): Promise<string> {
  const result = await build({
    entryPoints: [entryFile],
    bundle: true,
    format: "esm",
    platform: "browser",
    target: "es2022",
    write: false,
    logLevel: "silent",
  });
  return result.outputFiles[0]!.text;
}

const CONTENT_TYPES: Record<string, string> = {
  ".html": "text/html; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".json": "application/json; charset=utf-8",
  ".png": "image/png",
  ".wav": "audio/wav",
  ".woff2": "font/woff2",
};

const ENTRY_PATH = "/__test/entry.js";
const TEST_PAGE = `<!doctype html><html lang="ja"><head><meta charset="utf-8"><script type="module" src="${ENTRY_PATH}"></script></head><body></body></html>`;

export interface ServerOptions {
  /** Folder served as static files; the test page itself is served at "/". */
  root: string;
  /** The bundled page script. */
  script: string;
  /** "indexPage" answers a missing file with the test page and status 200, as single-page servers do. */
  missingFiles?: "notFound" | "indexPage";
}

export interface TestServer {
  origin: string;
  /** Path and query of every request, in the order they arrived. */
  requests: string[];
  close(): Promise<void>;
}

function send(response: ServerResponse, status: number, type: string, body: string | Buffer): void {
  response.writeHead(status, { "content-type": type, "cache-control": "no-store" });
  response.end(body);
}

export async function startServer(options: ServerOptions): Promise<TestServer> {
  const root = resolve(options.root);
  const requests: string[] = [];
  const server = createServer(async (request, response) => {
    const url = new URL(request.url ?? "/", "http://127.0.0.1");
    requests.push(url.pathname + url.search);
    if (url.pathname === "/") return send(response, 200, CONTENT_TYPES[".html"]!, TEST_PAGE);
    if (url.pathname === ENTRY_PATH) return send(response, 200, CONTENT_TYPES[".js"]!, options.script);
    const file = resolve(root, "." + decodeURIComponent(url.pathname));
    if (!file.startsWith(root + sep)) return send(response, 403, "text/plain", "forbidden");
    try {
      const body = await readFile(file);
      send(response, 200, CONTENT_TYPES[extname(file)] ?? "application/octet-stream", body);
    } catch {
      if (options.missingFiles === "indexPage") return send(response, 200, CONTENT_TYPES[".html"]!, TEST_PAGE);
      send(response, 404, "text/plain", "not found");
    }
  });
  await new Promise<void>((done) => server.listen(0, "127.0.0.1", done));
  const { port } = server.address() as AddressInfo;
  return {
    origin: `http://127.0.0.1:${port}`,
    requests,
    close: () => new Promise<void>((done, fail) => server.close((error) => (error ? fail(error) : done()))),
  };
}

// WebGL2 runs on SwiftShader, the software renderer that ships with Chromium, so pixel read-back gives
// the same answers on machines with and without a GPU. It is asked for by name: Chromium is phasing out
// falling back to it by itself.
export function launchChromium(): Promise<Browser> {
  return chromium.launch({
    executablePath: process.env.CHROMIUM_PATH ?? "/usr/bin/chromium",
    args: [
      "--use-angle=swiftshader",
      "--enable-unsafe-swiftshader",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--no-first-run",
    ],
  });
}

export interface TestPage {
  page: Page;
  /** Console messages of the page, in order: type ("warning", "error", …) and text. */
  console: { type: string; text: string }[];
}

/** Opens the test page of `server` in a fresh context; `initScript` runs before the page's own script. */
export async function openTestPage(browser: Browser, server: TestServer, initScript?: string): Promise<TestPage> {
  const context = await browser.newContext();
  const page = await context.newPage();
  const messages: TestPage["console"] = [];
  page.on("console", (message: ConsoleMessage) => messages.push({ type: message.type(), text: message.text() }));
  if (initScript) await page.addInitScript(initScript);
  await page.goto(server.origin + "/");
  return { page, console: messages };
}

/**
 * One browser and one server for the test file, serving `entryFile` bundled, and a fresh page for every
 * test, closed after it: a page keeps only so many WebGL contexts alive.
 */
export function pagePerTest(entryFile: string, initScript?: string): { readonly page: Page } {
  let browser: Browser;
  let server: TestServer;
  let page: Page;
  beforeAll(async () => {
    server = await startServer({ root: dirname(entryFile), script: await bundleForPage(entryFile) });
    browser = await launchChromium();
  });
  afterAll(async () => {
    await browser?.close();
    await server?.close();
  });
  beforeEach(async () => {
    ({ page } = await openTestPage(browser, server, initScript));
  });
  afterEach(() => page.context().close());
  return {
    get page() {
      return page;
    },
  };
}
