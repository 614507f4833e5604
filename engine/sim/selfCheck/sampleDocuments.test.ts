import { describe, expect, it } from "vitest";
import { serializeDocument } from "../../content/serializeDocument";
import type { LoadedProject, ManifestRecord } from "../../content/types";
import { PictureIndex } from "../../content/validation/PictureIndex";
import { validate } from "../../content/validation/validate";
import { isRecord } from "../jsonValues";
import { World } from "../World";
import { loadSampleFromDisk, sampleText } from "./fixtures/sampleOnDisk";

const documentPaths = () => ["project.json", ...loadSampleFromDisk().project.scenes];

// Keys whose string value names a picture, wherever they occur; layer variants and the bubble look are
// handled by name below.
const PICTURE_KEYS = new Set([
  "image", "frameImage", "buttonImage", "iconImage", "baseImage", "fillImage", "dividerImage", "trackImage", "knobImage",
  "titleIcon", "confirmFrameImage",
]);

function picturesUsed(loaded: LoadedProject): Set<string> {
  const found = new Set<string>();
  const walk = (value: unknown, key = ""): void => {
    if (Array.isArray(value)) {
      for (const item of value) {
        if (key !== "variants") walk(item);
        else if (typeof item === "string") found.add(item);
        else if (isRecord(item) && typeof item.id === "string") found.add(item.id);
      }
    } else if (isRecord(value)) {
      for (const [name, item] of Object.entries(value)) {
        if (name === "serifuBubble" && isRecord(item)) {
          for (const part of Object.values(item)) if (typeof part === "string") found.add(part);
        } else if (PICTURE_KEYS.has(name) && typeof item === "string") found.add(item);
        else walk(item, name);
      }
    }
  };
  walk(loaded.project);
  walk(loaded.scenes);
  return found;
}

/** The picture and sound tables of the read-me: each row starts with a backticked id. */
function readmeRows(): { pictures: Map<string, string>; sounds: Map<string, string> } {
  const pictures = new Map<string, string>();
  const sounds = new Map<string, string>();
  for (const line of sampleText("README.md").split("\n")) {
    const cells = line.split("|").map((cell) => cell.trim());
    const id = /^`([^`]+)`$/.exec(cells[1] ?? "")?.[1];
    if (id === undefined) continue;
    const path = /^`(audio\/[^`]+)`$/.exec(cells[2] ?? "")?.[1];
    if (path !== undefined) sounds.set(id, path);
    else pictures.set(id, cells[2] ?? "");
  }
  return { pictures, sounds };
}

/** The manifest the asset scan will write once the read-me's pictures exist, with the sizes it gives. */
function manifestOfReadme(): ManifestRecord[] {
  return [...readmeRows().pictures].map(([id, size]) => {
    const [w, h] = (/^(\d+)×(\d+)/.exec(size) ?? []).slice(1).map(Number);
    const slash = id.indexOf("/");
    return { id, scene: id.slice(0, slash), name: id.slice(slash + 1), src: `assets/${id}.png`, w: w ?? 0, h: h ?? 0 };
  });
}

describe("the sample documents", () => {
  it("are saved exactly as the studio would save them", () => {
    for (const path of documentPaths()) expect(serializeDocument(JSON.parse(sampleText(path))), path).toBe(sampleText(path));
  });

  it("keep what the player and the smoke test rely on", () => {
    const { project, scenes } = loadSampleFromDisk();
    expect(project.meta.title).toBe("ろくろ工房");
    expect(scenes.map((scene) => scene.id)).toEqual(["title", "wheel", "paint", "kiln"]);
    expect(project.scenes).toEqual(scenes.map((scene) => `scenes/${scene.id}.json`));
    expect(project.startScene).toBe("title");
    expect(sampleText("fonts.json")).toBe("[]\n");
  });

  it("keep every speech line inside the bubble's widest size, since bubble text breaks only at line feeds", () => {
    const { project, scenes } = loadSampleFromDisk();
    const size = project.serifuSize ?? 16;
    const look = project.serifuBubble!;
    // Counted as full-width characters, the widest a line of speech can be.
    const widest = Math.floor(((look.maxW ?? Infinity) - 2 * (look.padX ?? 16)) / size);
    const tooWide = scenes.flatMap((scene) =>
      [...scene.dialogues.flatMap((dialogue) => dialogue.lines.map((line) => line.text)), ...scene.reactions.flatMap((reaction) => reaction.serifu?.pick ?? [])]
        .flatMap((text) => text.split("\n"))
        .filter((line) => [...line].length > widest)
        .map((line) => `${scene.id}: ${line}`),
    );
    expect(tooWide).toEqual([]);
  });

  it("have the shape the loader and the engine read: every listed scene with its windows, layers and hotspots", () => {
    for (const scene of loadSampleFromDisk().scenes) {
      expect(scene, scene.id).toMatchObject({
        title: expect.any(String),
        enabledGauges: expect.any(Array),
        assetScenes: expect.any(Array),
        windows: expect.any(Array),
      });
      for (const window of scene.windows) {
        expect(window, window.id).toMatchObject({
          title: expect.any(String),
          rect: { x: expect.any(Number), y: expect.any(Number), w: expect.any(Number), h: expect.any(Number) },
          canvas: { w: expect.any(Number), h: expect.any(Number) },
        });
        for (const part of [window, ...(window.views ?? [])]) {
          for (const layer of part.layers) expect(layer).toMatchObject({ name: expect.any(String), variants: expect.any(Array), x: expect.any(Number), y: expect.any(Number) });
          for (const hotspot of part.hotspots ?? []) expect(hotspot).toMatchObject({ id: expect.any(String), shape: expect.any(Object), bindings: expect.any(Array) });
          for (const button of part.buttons ?? []) expect(button).toMatchObject({ id: expect.any(String), rect: expect.any(Object), action: expect.any(Object) });
        }
      }
    }
  });

  it("are clean for the validator once the pictures of the read-me exist", () => {
    expect(validate(loadSampleFromDisk(), new PictureIndex(manifestOfReadme()))).toEqual([]);
  });

  it("miss nothing but pictures while the pictures are not made yet", () => {
    const issues = validate(loadSampleFromDisk(), new PictureIndex([]));
    expect(issues.filter((issue) => !issue.message.includes("素材"))).toEqual([]);
  });

  it("use exactly the pictures and sounds that the read-me lists for the media", () => {
    const loaded = loadSampleFromDisk();
    const { pictures, sounds } = readmeRows();
    expect([...pictures.keys()].sort()).toEqual([...picturesUsed(loaded)].sort());
    const audio = (loaded.project.audio ?? []).map((sound) => [sound.id, sound.src]);
    expect([...sounds].sort()).toEqual(audio.sort());
  });
});

describe("the sample values other parts of the system rely on", () => {
  it("has the wheel's gauges, states and the param as stated", () => {
    const { project } = loadSampleFromDisk();
    const gauge = (id: string) => project.gauges.find((candidate) => candidate.id === id)!;
    const state = (id: string) => project.states.find((candidate) => candidate.id === id)!;
    expect(gauge("water")).toMatchObject({ initial: 60, decay: expect.arrayContaining([{ whenHand: "none", perSecond: -3 }]) });
    expect(gauge("crack").onMax).toEqual({ type: "interrupt", seconds: 2, resetTo: 40, reaction: "re_crack" });
    expect(gauge("form").thresholds!.map((threshold) => threshold.at)).toEqual([30, 60, 90]);
    const crackFactor = (difficulty: string) => project.difficulties.find((candidate) => candidate.id === difficulty)!.gainScale.crack;
    expect([crackFactor("easy"), crackFactor("normal"), crackFactor("hard")]).toEqual([0.6, 1, 1.6]);
    expect([state("potStage").type, state("handOnClay").resetOnHandReset, state("crackLevel").reversible]).toEqual(["stage", true, false]);
    expect(project.params!.map((param) => param.id)).toContain("speed");
  });
});

describe("the sample kiln's guide", () => {
  it.each([
    [1, "焼き上がり！"],
    [2, "割れてしまった…"],
  ])("after the kiln opened with result %i begins with %s, and only that line shows", (result, start) => {
    const { project, scenes } = loadSampleFromDisk();
    const kiln = scenes.find((scene) => scene.id === "kiln")!;
    const world = new World(project, kiln);
    world.setState("result", result, true);
    world.setFlag("kiln_opened", true);
    const guide = kiln.windows.find((window) => window.frameImage === "common/guide_frame")!;
    const shown = guide.layers.filter((layer) => layer.text && world.test(layer.visibleWhen)).map((layer) => layer.text!.value);
    expect(shown).toHaveLength(1);
    expect(shown[0]!.startsWith(start)).toBe(true);
  });
});

