import { mkdir, mkdtemp, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import type { Browser, Page } from "playwright-core";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from "vitest";
import type { Sound } from "../../engine/content/types";
import { bundleForPage, launchChromium, openTestPage, startServer, type TestServer } from "./harness";
import type { RuntimePage } from "./runtimePage";
import { constantWav } from "./wavFile";

let browser: Browser;
let script: string;
let folder: string;
let server: TestServer;
let page: Page;

const SAMPLE_RATE = 8000;

// Each test sound is a constant level of 0.01 × 2^n, so the level of a mix says which sounds it holds.
// An effect reaches the output × 0.4 (effect channel 0.5, master 0.8), as does the ambience (0.5 × 0.8).
const UNIT = 0.01 * 0.4;

function sound(id: string, bit: number, seconds: number): { definition: Sound; file: Buffer } {
  return {
    definition: { id, category: "se", src: `audio/${id}.wav` },
    file: constantWav(SAMPLE_RATE, seconds, 0.01 * 2 ** bit),
  };
}

/** The ids whose bits make up a mixed level. */
function audible(level: number, ids: string[]): string[] {
  const mask = Math.round(level / UNIT);
  return ids.filter((_, bit) => mask & (1 << bit));
}

async function serve(sounds: { definition: Sound; file: Buffer }[]): Promise<Sound[]> {
  for (const { definition, file } of sounds) await writeFile(join(folder, definition.src), file);
  return sounds.map(({ definition }) => definition);
}

beforeAll(async () => {
  script = await bundleForPage(join(import.meta.dirname, "runtimePage.ts"));
  browser = await launchChromium();
});

afterAll(() => browser?.close());

beforeEach(async () => {
  folder = await mkdtemp(join(tmpdir(), "pokira-audio-"));
  await mkdir(join(folder, "audio"));
  server = await startServer({ root: folder, script });
  ({ page } = await openTestPage(browser, server));
});

afterEach(async () => {
  await Promise.all(browser.contexts().map((context) => context.close()));
  await server.close();
  await rm(folder, { recursive: true, force: true });
});

describe("AudioMixer", () => {
  it("stops the effect started first when a fifth starts under a cap of four", async () => {
    const ids = ["a", "b", "c", "d", "e"];
    const sounds = await serve(ids.map((id, bit) => sound(id, bit, 2)));
    const { levels } = await page.evaluate(
      ({ sampleRate, sounds, ids }) => {
        const rt = (window as unknown as RuntimePage).runtime;
        const steps = ids.map((id, i): [number, (mixer: InstanceType<typeof rt.AudioMixer>) => void] => [
          i * 0.1,
          (mixer) => {
            mixer.maxConcurrent = 4;
            mixer.play(id);
          },
        ]);
        return rt.mixOffline({ sampleRate, sounds, seconds: 1, steps, probes: [0.35, 0.45] });
      },
      { sampleRate: SAMPLE_RATE, sounds, ids },
    );
    expect(levels.map((level) => audible(level, ids))).toEqual([
      ["a", "b", "c", "d"],
      ["b", "c", "d", "e"],
    ]);
  });

  it.each([
    ["0.9 at the lowest draw", 0, 0.53, 0.58],
    ["1.1 at the highest draw", 0.99999, 0.44, 0.47],
  ])("plays with a pitch jitter of 0.1 at a rate of %s", async (_, draw, stillSounding, ended) => {
    const sounds = await serve([sound("a", 0, 0.5)]);
    sounds[0]!.pitchJitter = 0.1;
    const { levels } = await page.evaluate(
      ({ sampleRate, sounds, draw, probes }) => {
        const rt = (window as unknown as RuntimePage).runtime;
        return rt.mixOffline({ sampleRate, sounds, seconds: 1, steps: [[0, (mixer) => mixer.play("a")]], probes, random: () => draw });
      },
      { sampleRate: SAMPLE_RATE, sounds, draw, probes: [stillSounding, ended] },
    );
    expect(levels.map((level) => audible(level, ["a"]))).toEqual([["a"], []]);
  });

  it("plays a chain back to back outside the cap and reports its tail", async () => {
    const ids = ["a", "b", "c", "x"];
    const sounds = await serve([sound("a", 0, 0.5), sound("b", 1, 0.5), sound("c", 2, 0.5), sound("x", 3, 1)]);
    const { levels, tail } = await page.evaluate(
      async ({ sampleRate, sounds }) => {
        const rt = (window as unknown as RuntimePage).runtime;
        let tail = -1;
        const start = (mixer: InstanceType<typeof rt.AudioMixer>) => {
          mixer.maxConcurrent = 1;
          mixer.play("x");
          mixer.playChain(["a", "missing", "b", "c"]);
          tail = mixer.tailMs();
        };
        const mix = await rt.mixOffline({ sampleRate, sounds, seconds: 2, steps: [[0, start]], probes: [0.25, 0.75, 1.25, 1.55] });
        return { ...mix, tail };
      },
      { sampleRate: SAMPLE_RATE, sounds },
    );
    expect(tail).toBeCloseTo(1500);
    expect(levels.map((level) => audible(level, ids))).toEqual([["a", "x"], ["b", "x"], ["c"], []]);
  });

  it("mutes channels and restores their volumes; an ambience that did not load ends the old one", async () => {
    const ids = ["amb", "se"];
    const sounds = await serve([sound("amb", 0, 0.5), sound("se", 1, 3)]);
    const { levels } = await page.evaluate(
      ({ sampleRate, sounds }) => {
        const rt = (window as unknown as RuntimePage).runtime;
        type Mixer = InstanceType<typeof rt.AudioMixer>;
        const steps: [number, (mixer: Mixer) => void][] = [
          [
            0,
            (mixer) => {
              mixer.playBgm("amb");
              mixer.play("se");
            },
          ],
          [0.5, (mixer) => mixer.setMute("se", true)],
          [1, (mixer) => mixer.setMuteAll(true)],
          [
            1.5,
            (mixer) => {
              mixer.setMuteAll(false);
              mixer.setMute("se", false);
            },
          ],
          [2, (mixer) => mixer.playBgm("not loaded")],
        ];
        return rt.mixOffline({ sampleRate, sounds, seconds: 2.5, steps, probes: [0.25, 0.75, 1.25, 1.75, 2.25] });
      },
      { sampleRate: SAMPLE_RATE, sounds },
    );
    // The ambience is half a second long: still heard at 1.75 s, it loops.
    expect(levels.map((level) => audible(level, ids))).toEqual([["amb", "se"], ["amb"], [], ["amb", "se"], ["se"]]);
  });

  it("starts an ambience asked for before its sound was decoded once it is, and skips an effect asked for then", async () => {
    const ids = ["amb", "se", "other"];
    const sounds = await serve([sound("amb", 0, 0.5), sound("se", 1, 2), sound("other", 2, 2)]);
    const { levels } = await page.evaluate(
      ({ sampleRate, sounds }) => {
        const rt = (window as unknown as RuntimePage).runtime;
        return rt.mixOffline({
          sampleRate,
          sounds,
          seconds: 1,
          steps: [[0.5, (mixer) => mixer.play("other")]],
          probes: [0.25, 0.75],
          whileLoading: (mixer) => {
            mixer.playBgm("amb");
            mixer.play("se");
          },
        });
      },
      { sampleRate: SAMPLE_RATE, sounds },
    );
    expect(levels.map((level) => audible(level, ids))).toEqual([["amb"], ["amb", "other"]]);
  });

  it("leaves clicks playing through stopSe", async () => {
    const ids = ["click", "effect"];
    const sounds = await serve([sound("click", 0, 1), sound("effect", 1, 1)]);
    const { levels } = await page.evaluate(
      ({ sampleRate, sounds }) => {
        const rt = (window as unknown as RuntimePage).runtime;
        type Mixer = InstanceType<typeof rt.AudioMixer>;
        const steps: [number, (mixer: Mixer) => void][] = [
          [
            0,
            (mixer) => {
              mixer.play("click", 1, "ui");
              mixer.play("effect");
            },
          ],
          [0.3, (mixer) => mixer.stopSe()],
        ];
        return rt.mixOffline({ sampleRate, sounds, seconds: 1, steps, probes: [0.2, 0.5] });
      },
      { sampleRate: SAMPLE_RATE, sounds },
    );
    expect(levels.map((level) => audible(level, ids))).toEqual([["click", "effect"], ["click"]]);
  });

  it("reports missing and undecodable files, keeps sounds without a file registered, and plays them as silence", async () => {
    const sounds = await serve([sound("ok", 0, 0.5)]);
    await writeFile(join(folder, "audio/broken.wav"), "not a sound");
    sounds.push(
      { id: "missing", category: "se", src: "audio/missing.wav" },
      { id: "broken", category: "se", src: "audio/broken.wav" },
      { id: "silent", category: "amb", src: "" },
    );
    const result = await page.evaluate(
      async ({ sampleRate, sounds }) => {
        const rt = (window as unknown as RuntimePage).runtime;
        let known: string[] = [];
        const playAll = (mixer: InstanceType<typeof rt.AudioMixer>) => {
          for (const id of ["missing", "broken", "silent", "unknown"]) mixer.play(id);
          mixer.playBgm("silent");
          known = mixer.ids.filter((id) => mixer.has(id));
        };
        const mix = await rt.mixOffline({ sampleRate, sounds, seconds: 0.5, steps: [[0, playAll]], probes: [0.25] });
        return { ...mix, known };
      },
      { sampleRate: SAMPLE_RATE, sounds },
    );
    expect(result.report).toMatchObject({ requested: 3, loaded: 1, failed: ["missing", "broken"] });
    expect(result.known).toEqual(["ok", "missing", "broken", "silent"]);
    expect(result.levels).toEqual([0]);
  });

  it("stays silent without an audio output", async () => {
    const result = await page.evaluate(async () => {
      const rt = (window as unknown as RuntimePage).runtime;
      const mixer = new rt.AudioMixer({
        createContext: () => {
          throw new Error("no sound card");
        },
      });
      const report = await mixer.load([{ id: "a", category: "se", src: "audio/a.wav" }], (path) => path);
      mixer.play("a");
      mixer.playChain(["a"]);
      mixer.playBgm("a");
      mixer.resume();
      return { report, available: mixer.available, tail: mixer.tailMs() };
    });
    expect(result).toEqual({ report: { requested: 0, loaded: 0, failed: [], ms: 0 }, available: false, tail: 0 });
  });
});
