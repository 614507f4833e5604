import { describe, expect, it } from "vitest";

import type { RefKind } from "../../engine/content/references/RefKind";
import type { ManifestRecord } from "../../engine/content/types";
import { PictureIndex } from "../../engine/content/validation/PictureIndex";
import { validate } from "../../engine/content/validation/validate";
import { sampleText } from "../../engine/sim/selfCheck/fixtures/sampleOnDisk";
import { sampleStore } from "../fixtures/sample";
import type { StudioStore } from "../store/StudioStore";
import { EditOps } from "./EditOps";

// Random sequences of named operations on the sample: undoing them all gives back the very files the
// sample saves as, redoing them all the files after the sequence, and no step adds a validation error
// except the ones its operation must cause.

const pictures = new PictureIndex(JSON.parse(sampleText("manifest.json")) as ManifestRecord[]);

/** A small seeded generator, so that a failing sequence can be replayed from its seed. */
function random(seed: number): () => number {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let value = state;
    value = Math.imul(value ^ (value >>> 15), value | 1);
    value ^= value + Math.imul(value ^ (value >>> 7), value | 61);
    return ((value ^ (value >>> 14)) >>> 0) / 4294967296;
  };
}

/**
 * An operation run on random targets. Most may add no error at all; those whose effect is an error by the
 * rules return what each error they may add says (the table of expected errors, one reason each). Copies,
 * renames and moves may report an error that was already there at its new place (`repeats`).
 */
interface Operation {
  name: string;
  run(store: StudioStore, pick: <T>(items: readonly T[]) => T | undefined, serial: number): string[] | void;
  repeats?: boolean;
}

const quoted = (id: string) => `「${id}」`;

/** What a removed scene took with it: references to those are now errors. */
function sceneContents(store: StudioStore, id: string): string[] {
  const scene = store.scenes.find((candidate) => candidate.id === id);
  if (!scene) return [];
  return [scene.id, ...[scene.dialogues, scene.reactions, scene.actions, scene.windows].flatMap((list) => list.map((item) => item.id))].map(quoted);
}

const renameKinds: RefKind[] = ["gauge", "state", "flag", "param", "setting", "difficulty", "audio", "dialog", "scene", "window", "action", "reaction", "dialogue"];

const operations: Operation[] = [
  { name: "selectScene", run: (store, pick) => store.selectScene(pick(store.scenes.map((_, index) => index)) ?? 0) },
  {
    name: "renameId",
    repeats: true,
    run: (store, pick, serial) => {
      const kind = pick(renameKinds)!;
      const id = pick(EditOps.idsOf(store, kind));
      if (id) expect(EditOps.renameId(store, kind, id, `renamed_${serial}`)).toBeUndefined();
    },
  },
  {
    name: "renameCommonWindow",
    repeats: true,
    run: (store, pick, serial) => {
      const id = pick(store.commonWindows.map((window) => window.id));
      if (id) expect(EditOps.renameId(store, "window", id, `common_renamed_${serial}`)).toBeUndefined();
    },
  },
  { name: "addScene", run: (store) => void EditOps.addScene(store) },
  { name: "duplicateScene", repeats: true, run: (store) => void EditOps.duplicateScene(store) },
  { name: "moveScene", run: (store, pick) => EditOps.moveScene(store, pick(store.scenes.map((_, index) => index))!, pick(store.scenes.map((_, index) => index))!) },
  { name: "addGauge", run: (store) => EditOps.addGauge(store) },
  // A gauge enabled in a scene brings its thresholds and full-gauge rule, which may name what the scene lacks.
  {
    name: "toggleGaugeInScene",
    run: (store, pick) => {
      const id = pick(store.project.gauges.map((gauge) => gauge.id))!;
      EditOps.toggleGaugeInScene(store, id);
      return [`ゲージ「${id}」`];
    },
  },
  { name: "addState", run: (store) => EditOps.addState(store) },
  { name: "addFlag", run: (store) => EditOps.addFlag(store) },
  { name: "addParam", run: (store) => EditOps.addParam(store) },
  { name: "addDifficulty", run: (store) => EditOps.addDifficulty(store) },
  { name: "addWindow", run: (store) => void EditOps.addWindow(store) },
  { name: "duplicateWindow", repeats: true, run: (store, pick) => void EditOps.duplicateWindow(store, pick(store.windows.map((window) => window.id)) ?? "") },
  // A common window may show only pictures of the root and common groups, and the scene's speech window
  // and the windows its gauges show must be the scene's own.
  {
    name: "setWindowCommon",
    repeats: true,
    run: (store, pick) => {
      const window = pick(store.scene?.windows ?? []);
      if (!window) return;
      const id = window.id;
      EditOps.setWindowCommon(store, id, true);
      // The window may have taken a fresh id, when another scene has a window of its own id.
      const commonId = store.commonWindows.at(-1)?.id ?? id;
      return ["共通ウィンドウには、assets 直下か common フォルダの素材を使えます", ...[id, commonId].map((windowId) => `ウィンドウ「${windowId}」がこのシーンにありません`)];
    },
  },
  { name: "addView", run: (store, pick) => EditOps.addView(store, pick(store.scene?.windows ?? [])?.id ?? "") },
  { name: "addTextLayer", run: (store, pick) => EditOps.addTextLayer(store, pick(store.windows)?.id ?? "") },
  { name: "addButton", run: (store, pick) => EditOps.addButton(store, pick(store.windows)?.id ?? "") },
  { name: "addHotspot", run: (store, pick) => EditOps.addHotspot(store, pick(store.scene?.windows ?? [])?.id ?? "") },
  { name: "addAction", run: (store) => void EditOps.addAction(store) },
  { name: "addReaction", run: (store) => void EditOps.addReaction(store) },
  { name: "addDialogue", run: (store) => void EditOps.addDialogue(store) },
  { name: "addDialogueLine", run: (store, pick) => EditOps.addDialogueLine(store, pick(store.scene?.dialogues ?? [])?.id ?? "") },
  { name: "duplicateInList", repeats: true, run: (store, pick) => void EditOps.duplicateInList(store, pick(["gauge", "state", "flag", "action", "reaction", "dialogue"] as const)!, 0) },
  { name: "importUnchangedCsv", run: (store) => void EditOps.importDialoguesCsv(store, EditOps.exportDialoguesCsv(store)) },
  // Removals leave references to what they took away, which the validator names.
  {
    name: "removeScene",
    run: (store, pick) => {
      const id = pick(store.scenes)?.id ?? "";
      const contents = sceneContents(store, id);
      EditOps.removeScene(store, id);
      return contents;
    },
  },
  {
    name: "removeFlag",
    run: (store, pick) => {
      const id = pick(store.project.flags)?.id ?? "";
      EditOps.removeFlag(store, id);
      return [quoted(id)];
    },
  },
  {
    name: "removeAction",
    run: (store, pick) => {
      const id = pick(store.scene?.actions ?? [])?.id ?? "";
      EditOps.removeAction(store, id);
      return [quoted(id)];
    },
  },
  {
    name: "removeDialogue",
    run: (store, pick) => {
      const id = pick(store.scene?.dialogues ?? [])?.id ?? "";
      EditOps.removeDialogue(store, id);
      return [quoted(id)];
    },
  },
];

function errorsOf(store: StudioStore): { where: string; message: string }[] {
  return validate({ project: store.project, scenes: store.scenes }, pictures).filter((issue) => issue.level === "error");
}

function added<T extends { where: string; message: string }>(after: readonly T[], before: readonly T[]): T[] {
  const left = before.map((error) => `${error.where}: ${error.message}`);
  return after.filter((error) => {
    const index = left.indexOf(`${error.where}: ${error.message}`);
    if (index < 0) return true;
    left.splice(index, 1);
    return false;
  });
}

function savedFiles(store: StudioStore): string {
  return JSON.stringify(store.serialize());
}

describe("random sequences of edit operations on the sample", () => {
  it.each(Array.from({ length: 12 }, (_, index) => index + 1))("seed %i: undo all restores the files, redo all repeats them, and steps add only the errors they must", (seed) => {
    const store = sampleStore();
    const next = random(seed);
    const pick = <T,>(items: readonly T[]) => (items.length === 0 ? undefined : items[Math.floor(next() * items.length)]);
    const initial = savedFiles(store);
    let errors = errorsOf(store);
    const done: string[] = [];
    for (let serial = 0; serial < 30; serial++) {
      const operation = pick(operations)!;
      const depth = store.undoDepth;
      const expected = operation.run(store, pick, serial) ?? [];
      if (store.undoDepth > depth) done.push(operation.name);
      const now = errorsOf(store);
      const unexpected = added(now, errors)
        .filter((error) => !expected.some((part) => `${error.where}: ${error.message}`.includes(part)))
        .filter((error) => !(operation.repeats && errors.some((before) => before.message === error.message)));
      expect(unexpected.map((error) => `${error.where}: ${error.message}`).join("\n"), `${done.join(" → ")}`).toBe("");
      errors = now;
    }
    const final = savedFiles(store);
    const steps = store.undoDepth;
    for (let step = 0; step < steps; step++) store.undo();
    expect(savedFiles(store)).toBe(initial);
    for (let step = 0; step < steps; step++) store.redo();
    expect(savedFiles(store)).toBe(final);
  });
});
