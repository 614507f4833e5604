import { describe, expect, it } from "vitest";

import { lastHandSavedRun, type BackupRun } from "./lastHandSaved";

const run = (name: string, automatic: boolean): BackupRun => ({ name, time: Number(name), files: ["project.json"], unreadable: [], automatic });

describe("the version last saved by hand", () => {
  const cases: { name: string; runs: BackupRun[]; expected: string | null }[] = [
    { name: "autosaves since the author's save: the oldest of them", runs: [run("5", true), run("4", true), run("3", false), run("2", true)], expected: "4" },
    { name: "one autosave since", runs: [run("5", true), run("4", false)], expected: "5" },
    { name: "the newest save was the author's", runs: [run("5", false), run("4", true)], expected: null },
    { name: "only autosaves kept: the author's save may be older than them", runs: [run("5", true), run("4", true)], expected: null },
    { name: "no runs", runs: [], expected: null },
  ];
  it.each(cases)("$name", ({ runs, expected }) => expect(lastHandSavedRun(runs)?.name ?? null).toBe(expected));
});
