import { isRecord, type JsonRecord } from "../sim/jsonValues";
import type { IssueSite, ValidationIssue } from "./validation/issue";
import type { ProjectDoc, SceneDoc } from "./types";

// The one place where documents are brought to the types the engine iterates and dereferences: every
// list the engine walks is a list, every entry it reads keys of is a record, and the lists a document
// must have are there. What the step drops or fills in is reported; everything else stays as written,
// so that the validator still sees every other fault. Documents are never modified: a record that
// needs a change is copied, one that needs none is returned as it is.

/**
 * What a key must hold. Absent keys stay absent unless `required`: then they become an empty list,
 * reported when the document had to have the key, quietly where absence means an empty list.
 */
type Required = "reported" | "quiet";
type Field =
  | { list: "records"; of?: Shape; required?: Required }
  | { list: "strings"; required?: Required }
  | { list: "numbers" }
  | { list: "any" }
  | { record: Shape; required?: true }
  | { text: true };

interface Shape {
  [key: string]: Field;
}

const records = (of?: Shape): Field => ({ list: "records", of });
const requiredRecords = (of?: Shape): Field => ({ list: "records", of, required: "reported" });
const emptyByDefault = (of?: Shape): Field => ({ list: "records", of, required: "quiet" });
const strings: Field = { list: "strings" };
const anyList: Field = { list: "any" };
const record = (of: Shape = {}): Field => ({ record: of });

/** Texts are drawn and measured letter by letter; any other value there is dropped. */
const text: Field = { text: true };
const condition = record();
const effects = records();

const layer: Shape = { variants: anyList, text: record({ value: text }), visibleWhen: condition };
const group: Shape = { visibleWhen: condition };
const hotspot: Shape = { shape: record(), enabledWhen: condition, bindings: { list: "records", of: { when: condition }, required: "reported" } };
const button: Shape = { label: text, labelAlt: text, rect: record(), action: record(), visibleWhen: condition, enabledWhen: condition, toggleWhen: condition };
const slider: Shape = { label: text, rect: record(), visibleWhen: condition, lockWhen: condition };
const view: Shape = {
  layers: requiredRecords(layer),
  groups: records(group),
  hotspots: records(hotspot),
  buttons: records(button),
};
const windowShape: Shape = {
  title: text,
  rect: record(),
  canvas: record(),
  visibleWhen: condition,
  layers: requiredRecords(layer),
  groups: records(group),
  hotspots: records(hotspot),
  buttons: records(button),
  sliders: records(slider),
  views: records(view),
};
const presetEntries = records();
const line: Shape = { text, set: presetEntries, setAfter: presetEntries, effectsAfter: effects };
const remarkPool: Shape = { when: condition, lines: records({ text, when: condition }), faceParts: records() };
const speechFrame: Shape = {
  characters: strings,
  overBlack: record(),
  vapor: record({ pools: records(remarkPool) }),
};

const gauge: Shape = {
  label: text,
  rect: record(),
  decay: records(),
  thresholds: records({ effects: { list: "records", required: "reported" } }),
  onMax: record(),
  levelNeeds: { list: "numbers" },
  levelGates: strings,
  visibleWhen: condition,
};
const dialog: Shape = {
  title: text,
  controls: { list: "records", of: { text, label: text, action: record(), visibleWhen: condition }, required: "reported" },
};

const projectShape: Shape = {
  meta: { record: { title: text }, required: true },
  scenes: { list: "strings", required: "reported" },
  difficulties: { list: "records", of: { gainScale: record(), decayScale: record() }, required: "reported" },
  gauges: requiredRecords(gauge),
  states: requiredRecords({ label: text, stages: records({ label: text, requires: condition, onEnter: effects }) }),
  flags: requiredRecords({ label: text }),
  params: records({ label: text }),
  settings: records({ label: text }),
  audio: records(),
  characters: records(),
  serifuBubble: record(),
  trialEndTrigger: record(),
  ui: record({ windows: records(windowShape), dialogs: requiredRecords(dialog), confirm: record() }),
};

const sceneShape: Shape = {
  title: text,
  enabledGauges: { list: "strings", required: "reported" },
  assetScenes: { list: "strings", required: "reported" },
  background: record(),
  windows: requiredRecords(windowShape),
  actions: emptyByDefault({ requires: condition, effects: { list: "records", required: "reported" }, onRefused: effects }),
  reactions: emptyByDefault({ serifu: record({ pick: strings }), face: record({ pick: { list: "numbers" } }), se: record({ pick: strings }) }),
  dialogues: emptyByDefault({ lines: { list: "records", of: line, required: "reported" } }),
  commands: records({ label: text, labelAlt: text, unlockWhen: condition, toggleWhen: condition }),
  onEnter: effects,
  serifuFrames: records(speechFrame),
  vaporSuppressWhen: condition,
  idleReset: record({ bands: records({ when: condition, set: records() }) }),
  dialogueEndSet: records(),
};

class Shaping {
  readonly issues: ValidationIssue[] = [];

  constructor(
    private readonly where: string,
    private readonly site: IssueSite,
  ) {}

  report(path: string, message: string): void {
    this.issues.push({ level: "warn", where: `${this.where} / ${path}`, message, site: this.site });
  }

  record(value: JsonRecord, shape: Shape, path: string): JsonRecord {
    let copy: JsonRecord | null = null;
    const set = (key: string, next: unknown) => {
      copy ??= { ...value };
      if (next === undefined) delete copy[key];
      else copy[key] = next;
    };
    for (const [key, field] of Object.entries(shape)) {
      const current = value[key];
      const at = path === "" ? key : `${path}.${key}`;
      if ("text" in field) {
        if (current !== undefined && typeof current !== "string") {
          this.report(at, "文字列ではないため取り除きました");
          set(key, undefined);
        }
        continue;
      }
      if ("record" in field) {
        if (current === undefined && field.required) {
          this.report(at, "項目がないため空の項目にしました");
          set(key, {});
          continue;
        }
        if (current === undefined) continue;
        if (!isRecord(current)) {
          this.report(at, field.required ? "項目の形ではないため空の項目にしました" : "項目の形ではないため取り除きました");
          set(key, field.required ? {} : undefined);
          continue;
        }
        const shaped = this.record(current, field.record, at);
        if (shaped !== current) set(key, shaped);
        continue;
      }
      if (current === undefined) {
        if ("required" in field && field.required) {
          if (field.required === "reported") this.report(at, "一覧がないため空の一覧にしました");
          set(key, []);
        }
        continue;
      }
      if (!Array.isArray(current)) {
        // A lone text where a list of texts belongs would be read letter by letter; it is meant as one entry.
        if (field.list === "strings" && typeof current === "string") {
          this.report(at, "一覧ではないため一つだけの一覧にしました");
          set(key, [current]);
        } else if ("required" in field && field.required) {
          this.report(at, "一覧ではないため空の一覧にしました");
          set(key, []);
        } else {
          this.report(at, "一覧ではないため取り除きました");
          set(key, undefined);
        }
        continue;
      }
      const shaped = this.list(current, field, at);
      if (shaped !== current) set(key, shaped);
    }
    return copy ?? value;
  }

  private list(list: unknown[], field: Extract<Field, { list: string }>, path: string): unknown[] {
    if (field.list === "any") return list;
    let out: unknown[] | null = null;
    for (let index = 0; index < list.length; index++) {
      // Holes in an array built by a program read as undefined, like a dropped entry.
      const entry: unknown = list[index];
      let shaped: unknown = entry;
      switch (field.list) {
        case "strings":
          if (typeof entry !== "string") shaped = undefined;
          break;
        case "numbers":
          if (typeof entry !== "number" || !Number.isFinite(entry)) shaped = undefined;
          break;
        case "records":
          shaped = isRecord(entry) ? (field.of ? this.record(entry, field.of, `${path}[${index}]`) : entry) : undefined;
          break;
      }
      if (shaped === undefined) this.report(`${path}[${index}]`, "読めない項目を取り除きました");
      if (shaped !== entry && out === null) out = list.slice(0, index);
      if (out !== null && shaped !== undefined) out.push(shaped);
    }
    return out ?? list;
  }
}

export interface Shaped<T> {
  doc: T;
  issues: ValidationIssue[];
}

/** The project document in the shape the engine relies on; fails only when it is no record at all. */
export function shapeProject(project: JsonRecord): Shaped<ProjectDoc> {
  const shaping = new Shaping("プロジェクト", { at: "project" });
  let doc = shaping.record(project, projectShape, "");
  // A World needs a difficulty to start in: a default that names none falls back to the first one, and
  // a project without any gets a plain one, so that the game still starts.
  const ids = (doc.difficulties as JsonRecord[]).map((difficulty) => difficulty.id).filter((id): id is string => typeof id === "string");
  if (ids.length === 0) {
    const id = typeof doc.defaultDifficulty === "string" && doc.defaultDifficulty !== "" ? doc.defaultDifficulty : "normal";
    shaping.report("difficulties", `使える難易度がないため「${id}」を補いました`);
    doc = { ...doc, defaultDifficulty: id, difficulties: [...(doc.difficulties as JsonRecord[]), { id, label: "ふつう", gainScale: {} }] };
  } else if (!ids.includes(doc.defaultDifficulty as string)) {
    shaping.report("defaultDifficulty", `難易度がないため「${ids[0]}」としました`);
    doc = { ...doc, defaultDifficulty: ids[0] };
  }
  return { doc: doc as unknown as ProjectDoc, issues: shaping.issues };
}

/** One scene document in the shape the engine relies on. `fallbackId` names a scene that has no text id. */
export function shapeScene(scene: JsonRecord, fallbackId: string): Shaped<SceneDoc> {
  const id = typeof scene.id === "string" && scene.id !== "" ? scene.id : fallbackId;
  const shaping = new Shaping(id, { at: "scene", sceneId: id });
  let doc = shaping.record(scene, sceneShape, "");
  if (doc.id !== id) {
    shaping.report("id", `ID がないため「${id}」としました`);
    doc = { ...doc, id };
  }
  return { doc: doc as unknown as SceneDoc, issues: shaping.issues };
}
