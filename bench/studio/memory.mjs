// Page memory of the studio in Chromium, on the sample and on projects 10 and 100 times its size: the
// page's JavaScript heap and array-buffer storage after a collection, and the resident memory of its
// renderer and GPU processes, each against what the page cannot do without (the documents' bytes and the decoded
// pictures the preview holds). Run: node bench/studio/memory.mjs [REPOSITORY] (after a build or npm ci of
// that repository; another checkout's studio can be measured beside this one's).
import { cp, mkdir, mkdtemp, readdir, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { dirname, extname, join, resolve } from "node:path";
import { build } from "esbuild";
import { chromium } from "playwright-core";
import { createServer } from "node:http";

const root = resolve(process.argv[2] ?? ".");
const SIZES = [1, 10, 100];
const MB = 1024 * 1024;
/** Lets the preview settle: every picture of the first scene decoded and the first frames drawn. */
const SETTLE_MS = 3_000;

/** Each item copied `times` over under fresh ids. */
function multiplied(list, times) {
  return Array.from({ length: times }, (_, copy) => list.map((item) => (copy === 0 ? item : { ...structuredClone(item), id: `${item.id}_x${copy}` }))).flat();
}

/** The sample `times` over: every scene copied `times` times, and the start scene's windows and dialogues `times` times. */
async function scaledFiles(times) {
  const project = JSON.parse(await readFile(join(root, "sample", "project.json"), "utf8"));
  const files = {};
  const paths = [];
  for (const path of project.scenes) {
    const scene = JSON.parse(await readFile(join(root, "sample", path), "utf8"));
    for (let copy = 0; copy < times; copy++) {
      const id = copy === 0 ? scene.id : `${scene.id}_x${copy}`;
      const copied = { ...structuredClone(scene), id };
      if (copy === 0 && scene.id === project.startScene) {
        copied.windows = multiplied(scene.windows, times);
        copied.dialogues = multiplied(scene.dialogues ?? [], times);
      }
      paths.push(`scenes/${id}.json`);
      files[`scenes/${id}.json`] = JSON.stringify(copied, null, 2);
    }
  }
  files["project.json"] = JSON.stringify({ ...project, scenes: paths }, null, 2);
  return files;
}

const TYPES = { ".html": "text/html; charset=utf-8", ".css": "text/css", ".js": "text/javascript", ".json": "application/json", ".png": "image/png", ".webp": "image/webp", ".ogg": "audio/ogg", ".wav": "audio/wav", ".woff2": "font/woff2" };

/** Serves `folder` on a free port of 127.0.0.1. */
async function startServer(folder) {
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    try {
      const body = await readFile(join(folder, path));
      response.writeHead(200, { "content-type": TYPES[extname(path)] ?? "application/octet-stream" });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((ready) => server.listen(0, "127.0.0.1", ready));
  return { origin: `http://127.0.0.1:${server.address().port}`, close: () => new Promise((done) => server.close(done)) };
}

async function studioFolder(script, files) {
  const folder = await mkdtemp(join(tmpdir(), "pokira-memory-bench-"));
  await cp(join(root, "sample"), folder, { recursive: true });
  await rm(join(folder, "scenes"), { recursive: true, force: true });
  for (const page of ["studio.html", "studio.css", "inspector.css"]) await cp(join(root, "pages", page), join(folder, page));
  await mkdir(join(folder, "assets"), { recursive: true });
  await writeFile(join(folder, "assets", "studio.js"), script);
  for (const [path, contents] of Object.entries(files)) {
    await mkdir(dirname(join(folder, path)), { recursive: true });
    await writeFile(join(folder, path), contents);
  }
  return folder;
}

/** Resident memory (proportional share) of the Chromium processes of `type` started under this process, largest first. */
async function processMemory(type) {
  const parents = new Map();
  const renderers = [];
  for (const name of await readdir("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const statLine = await readFile(`/proc/${name}/stat`, "utf8");
      parents.set(Number(name), Number(statLine.slice(statLine.lastIndexOf(")") + 2).split(" ")[1]));
      const command = await readFile(`/proc/${name}/cmdline`, "utf8");
      if (command.includes(`--type=${type}`)) renderers.push(Number(name));
    } catch {
      // The process ended while the list was read.
    }
  }
  const ours = (pid) => {
    for (let at = pid; at > 1; at = parents.get(at) ?? 0) if (at === process.pid) return true;
    return false;
  };
  const sizes = [];
  for (const pid of renderers.filter(ours)) {
    const rollup = await readFile(`/proc/${pid}/smaps_rollup`, "utf8");
    sizes.push(Number(/^Pss:\s+(\d+)/m.exec(rollup)[1]) * 1024);
  }
  return sizes.sort((a, b) => b - a);
}

const script = (await build({ entryPoints: [join(root, "studio", "main.tsx")], bundle: true, format: "esm", platform: "browser", target: "es2022", write: false, logLevel: "silent" })).outputFiles[0].text;
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM_PATH ?? "/usr/bin/chromium",
  args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run"],
});
const rows = [];
try {
  for (const times of SIZES) {
    const files = await scaledFiles(times);
    const documents = Object.values(files).reduce((sum, text) => sum + Buffer.byteLength(text), 0);
    const folder = await studioFolder(script, files);
    const server = await startServer(folder);
    try {
      const context = await browser.newContext({ viewport: { width: 1600, height: 980 } });
      const page = await context.newPage();
      await page.goto(`${server.origin}/studio.html`);
      await page.waitForFunction(() => window.pokira?.engine != null && window.pokira.store != null, undefined, { timeout: 300_000 });
      await page.waitForTimeout(SETTLE_MS);
      const session = await context.newCDPSession(page);
      await session.send("HeapProfiler.collectGarbage");
      const heap = await session.send("Runtime.getHeapUsage");
      const pictures = await page.evaluate(() => window.pokira.store.vramBytes());
      const [renderer] = await processMemory("renderer");
      const [gpu] = await processMemory("gpu-process");
      rows.push({ times, documents, pictures, heap: heap.usedSize, buffers: heap.backingStorageSize ?? NaN, renderer, gpu });
      await context.close();
    } finally {
      await server.close();
      await rm(folder, { recursive: true, force: true });
    }
  }
} finally {
  await browser.close();
}

const mb = (bytes) => `${(bytes / MB).toFixed(1)} MB`;
console.log(`studio page memory, ${root}`);
console.log("size   documents  pictures   JS heap    buffers    renderer   GPU proc.  (renderer + GPU) / (documents + pictures)");
for (const row of rows) {
  const floor = row.documents + row.pictures;
  console.log(`${`${row.times}×`.padEnd(6)} ${mb(row.documents).padStart(9)}  ${mb(row.pictures).padStart(9)}  ${mb(row.heap).padStart(9)}  ${mb(row.buffers).padStart(9)}  ${mb(row.renderer).padStart(9)}  ${mb(row.gpu).padStart(9)}  ${((row.renderer + row.gpu) / floor).toFixed(2)}×`);
}
console.log("JS heap: used after a collection; buffers: array-buffer storage outside it (vertex arrays, decoded data);");
console.log("renderer, GPU proc.: proportional resident memory of the page's renderer process and of the GPU process, which");
console.log("holds the vertex buffers and textures (SwiftShader keeps them in its own memory); the browser's other processes are left out.");
