// Mutates the sample game's documents and plays each mutated project the way the player would: load
// (through fetch, as the page does), shape, validate, then the Engine with random presses, moves and
// releases for a few hundred frames, following its scene requests, and what the studio would save. A run counts the exceptions thrown
// anywhere on that path and the frames whose drawing or gauges held a number that is not finite.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import type { LoadedProject, ManifestRecord, SceneDoc } from "../../engine/content/types";
import { loadProject } from "../../engine/content/loadProject";
import { serializeDocument } from "../../engine/content/serializeDocument";
import { inLoadingSet, loadManifest } from "../../engine/content/manifest";
import { PictureIndex } from "../../engine/content/validation/PictureIndex";
import { validate } from "../../engine/content/validation/validate";
import { Engine, type PictureSource } from "../../engine/runtime/Engine";
import { measuringText, recordingAudio } from "../../engine/runtime/engineFixtures";
import { FLOATS_PER_QUAD, QuadBatch, type Batch, type QuadParams } from "../../engine/runtime/QuadBatch";
import { seededRandom } from "../../engine/sim/random";

const SAMPLE = join(import.meta.dirname ?? __dirname, "../../sample");
const FRAMES = 300;
const VIEWPORT = { w: 1280, h: 720 };

export interface FuzzFault {
  project: number;
  kind: "exception" | "nan";
  text: string;
}

export interface FuzzReport {
  projects: number;
  exceptions: number;
  nan: number;
  faults: FuzzFault[];
}

type Json = null | boolean | number | string | Json[] | { [key: string]: Json };

/** The sample's documents as the project folder holds them, by path. */
function sampleFiles(): Map<string, Json> {
  const files = new Map<string, Json>();
  const read = (path: string) => JSON.parse(readFileSync(join(SAMPLE, path), "utf8")) as Json;
  const project = read("project.json") as { scenes: string[] };
  files.set("project.json", project);
  for (const path of project.scenes) files.set(path, read(path));
  files.set("manifest.json", read("manifest.json"));
  return files;
}

/** Counts the vertex numbers that are not finite, and keeps where the first such quad was drawn from. */
class CheckingBatch extends QuadBatch<WebGLTexture> {
  nonFinite = 0;
  firstCaller = "";

  override draw(texture: WebGLTexture | null | undefined, p: QuadParams): void {
    const numbers = [p.x, p.y, p.w, p.h, p.r, p.g, p.b, p.a, p.hue, p.sat, p.val, p.u0, p.v0, p.u1, p.v1];
    if (this.firstCaller === "" && numbers.some((value) => typeof value === "number" && !Number.isFinite(value))) {
      this.firstCaller = (new Error().stack ?? "").split("\n").slice(2, 5).join(" <");
    }
    super.draw(texture, p);
  }

  protected override present(batches: readonly Batch<WebGLTexture>[], count: number): void {
    for (const { vertices, quadCount } of batches.slice(0, count)) {
      for (let i = 0; i < quadCount * FLOATS_PER_QUAD; i++) if (!Number.isFinite(vertices[i]!)) this.nonFinite++;
    }
  }
}

// ----- mutation ------------------------------------------------------------------------------------

type Random = () => number;

const pick = <T>(random: Random, list: readonly T[]): T => list[Math.floor(random() * list.length)]!;

function deepCondition(depth: number): Json {
  let condition: Json = { op: "flag", id: "f", value: true };
  for (let i = 0; i < depth; i++) condition = { op: "not", of: condition };
  return condition;
}

/** Values that broke readers before: wrong types, edge numbers, texts that name ids, deep nesting. */
function oddValue(random: Random, sceneIds: readonly string[]): Json {
  const choices: (() => Json)[] = [
    () => null,
    () => [],
    () => ({}),
    () => [null],
    () => 0,
    () => -1,
    () => 1e308,
    () => -1e308,
    () => 5e-324,
    () => Math.floor(random() * 2000) - 1000,
    () => "",
    () => pick(random, sceneIds),
    () => "長".repeat(1 + Math.floor(random() * 400)),
    () => true,
    () => deepCondition(1 + Math.floor(random() * 3000)),
  ];
  return pick(random, choices)();
}

/** Every container and key of a document, so that a mutation can land anywhere with equal chance. */
function places(root: Json): { parent: Json[] | { [key: string]: Json }; key: string | number }[] {
  const found: { parent: Json[] | { [key: string]: Json }; key: string | number }[] = [];
  const stack: Json[] = [root];
  while (stack.length > 0) {
    const node = stack.pop()!;
    if (Array.isArray(node)) {
      node.forEach((child, index) => {
        found.push({ parent: node, key: index });
        stack.push(child);
      });
    } else if (node !== null && typeof node === "object") {
      for (const [key, child] of Object.entries(node)) {
        found.push({ parent: node, key });
        stack.push(child);
      }
    }
  }
  return found;
}

function mutateDocument(document: Json, random: Random, sceneIds: readonly string[]): Json {
  const spots = places(document);
  if (spots.length === 0 || random() < 0.02) return oddValue(random, sceneIds);
  const count = 1 + Math.floor(random() * 6);
  for (let i = 0; i < count; i++) {
    const { parent, key } = pick(random, spots);
    const action = random();
    if (Array.isArray(parent)) {
      const index = key as number;
      // A null entry in a list is the fault most readers met first; it gets its own share.
      if (action < 0.15) parent.splice(index, 1);
      else if (action < 0.3) parent.push(parent[index] ?? null);
      else if (action < 0.5) parent[index] = null;
      else parent[index] = oddValue(random, sceneIds);
    } else {
      const record = parent as { [key: string]: Json };
      if (action < 0.25) delete record[key as string];
      else record[key as string] = oddValue(random, sceneIds);
    }
  }
  return document;
}

function mutatedFiles(base: Map<string, Json>, random: Random): Map<string, string> {
  const sceneIds = ["title", "wheel", "paint", "kiln"];
  const files = new Map<string, string>();
  const touched = 1 + Math.floor(random() * 2);
  const paths = [...base.keys()];
  const chosen = new Set(Array.from({ length: touched }, () => pick(random, paths)));
  for (const [path, document] of base) {
    const copy = structuredClone(document);
    files.set(path, JSON.stringify(chosen.has(path) ? mutateDocument(copy, random, sceneIds) : copy));
  }
  return files;
}

// ----- playing -------------------------------------------------------------------------------------

function servedBy(files: Map<string, string>): typeof fetch {
  return (async (input: string | URL | Request) => {
    const path = String(input).replace(/\?.*$/, "");
    const text = files.get(path);
    return text === undefined ? new Response("", { status: 404 }) : new Response(text, { status: 200 });
  }) as typeof fetch;
}

function picturesOf(manifest: readonly ManifestRecord[]): PictureSource {
  const byId = new Map(manifest.map((entry) => [entry.id, { entry, tex: {} as WebGLTexture }]));
  return { get: (id) => byId.get(id) };
}

function gaugesFinite(engine: Engine): boolean {
  return Object.values(engine.world.gaugeSnapshot()).every((value) => typeof value !== "number" || Number.isFinite(value));
}

/** Plays one loaded project; returns where a number that is not finite was first drawn or held, or "". */
function play(loaded: LoadedProject, manifest: ManifestRecord[], random: Random): string {
  const { project, scenes } = loaded;
  const start = scenes.find((scene) => scene.id === project.startScene) ?? scenes[0];
  if (!start) return "";
  let now = 1000;
  const engine = new Engine(project, start, picturesOf(manifest.filter((r) => inLoadingSet(r, start.assetScenes))), measuringText(), undefined, {
    audio: recordingAudio(),
    clock: () => now,
    random,
  });
  const batch = new CheckingBatch(8);
  let nanFrames = 0;
  let firstGauges = "";
  let down = false;
  for (let frame = 0; frame < FRAMES; frame++) {
    const dt = random() < 0.05 ? 0 : random() < 0.05 ? 900 : 16;
    now += dt;
    const x = random() * VIEWPORT.w;
    const y = random() * VIEWPORT.h;
    const input = random();
    if (input < 0.08) {
      engine.pointerDown(x, y, VIEWPORT);
      down = true;
    } else if (input < 0.5 && down) {
      engine.pointerMove(x, y, VIEWPORT);
    } else if (input < 0.6 && down) {
      engine.pointerUp();
      down = false;
    } else if (input < 0.65) {
      engine.pointerMoveHover(x, y, VIEWPORT);
    }
    engine.update(dt);
    const next = engine.takeSceneRequest();
    const scene: SceneDoc | undefined = next === null ? undefined : scenes.find((candidate) => candidate.id === next);
    if (scene) engine.setScene(scene);
    engine.takeFullscreenRequest();
    engine.takeQuitRequest();
    engine.takeOpenUrlRequest();
    batch.nonFinite = 0;
    engine.render(batch, VIEWPORT);
    if (batch.nonFinite > 0 || !gaugesFinite(engine)) nanFrames++;
    if (firstGauges === "" && !gaugesFinite(engine)) firstGauges = `gauges ${JSON.stringify(engine.world.gaugeSnapshot())} at frame ${frame}`;
  }
  engine.applyData(project, engine.scene);
  engine.update(16);
  return nanFrames === 0 ? "" : `${nanFrames} frames; ${firstGauges || batch.firstCaller}`;
}

/** Loads, shapes, validates and plays `count` mutated projects, the n-th one from seed `seed` + n. */
export async function fuzzProjects(count: number, seed = 1): Promise<FuzzReport> {
  const base = sampleFiles();
  const report: FuzzReport = { projects: 0, exceptions: 0, nan: 0, faults: [] };
  const realFetch = globalThis.fetch;
  const quiet = { warn: console.warn, info: console.info, error: console.error };
  console.warn = console.info = console.error = () => {};
  try {
    for (let n = 0; n < count; n++) {
      const random = seededRandom(seed + n);
      globalThis.fetch = servedBy(mutatedFiles(base, random));
      report.projects++;
      try {
        const loaded = await loadProject((path) => path);
        const manifest = await loadManifest();
        validate(loaded, new PictureIndex(manifest));
        // What the studio would save of it.
        for (const document of [loaded.project, ...loaded.scenes]) serializeDocument(document);
        const nonFinite = play(loaded, manifest, random);
        if (nonFinite !== "") {
          report.nan++;
          report.faults.push({ project: seed + n, kind: "nan", text: nonFinite });
        }
      } catch (error) {
        // A loader's own message for a broken file is the expected outcome, not a fault.
        if (error instanceof Error && isLoaderMessage(error.message)) continue;
        report.exceptions++;
        report.faults.push({ project: seed + n, kind: "exception", text: error instanceof Error ? (error.stack ?? error.message) : String(error) });
      }
    }
  } finally {
    globalThis.fetch = realFetch;
    Object.assign(console, quiet);
  }
  return report;
}

function isLoaderMessage(message: string): boolean {
  return /を読めませんでした|の形式ではありません|素材の一覧になっていません/.test(message);
}
