import { afterEach, describe, expect, it, vi } from "vitest";

import type { PokiraBridge } from "../../engine/shell/shell";
import { workshopStore } from "../fixtures/workshop";
import { Autosave, AUTOSAVE_INTERVAL_MS } from "./Autosave";
import { ProjectSaver, SAVE_CALL_LIMIT_MS } from "./ProjectSaver";
import type { StudioStore } from "./StudioStore";
import type { ToastKind } from "./Toast";

afterEach(() => {
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

type Answer = (cmd: string, args: Record<string, unknown>) => Promise<unknown>;

/** A desktop host that records the commands it is sent and answers them with `answer`. */
function installHost(answer: Answer = async () => "ok") {
  const calls: string[] = [];
  const bridge: PokiraBridge = {
    invoke: (cmd, args) => {
      calls.push(cmd === "save_project_file" ? `save ${args.relPath}` : `${cmd} ${JSON.stringify(args)}`);
      return answer(cmd, args);
    },
    listen: () => () => {},
    schemeBase: (scheme) => `${scheme}://app/`,
  };
  vi.stubGlobal("__pokira", bridge);
  return calls;
}

function saverFor(store: StudioStore) {
  const toasts: [string, ToastKind, number][] = [];
  const saver = new ProjectSaver(store, (text, kind, ms) => toasts.push([text, kind, ms]));
  return { saver, toasts };
}

function dirtyWorkshop() {
  const { store } = workshopStore();
  store.edit("ラベル", () => (store.project.gauges[0].label = "しめり"));
  return store;
}

describe("saving", () => {
  it("writes the scene files and then project.json, then prunes backups, marks saved and says so", async () => {
    const calls = installHost();
    const store = dirtyWorkshop();
    const { saver, toasts } = saverFor(store);
    expect(await saver.save()).toBe(true);
    expect(calls).toEqual(["save scenes/wheel.json", "save scenes/kiln.json", "save project.json", 'prune_backups {"keep":20}']);
    expect(store.dirty).toBe(false);
    expect(toasts).toEqual([["保存しました", "ok", 4000]]);
  });

  it("sends the serialised texts as the contents", async () => {
    const sent = new Map<string, unknown>();
    installHost(async (cmd, args) => {
      if (cmd === "save_project_file") sent.set(args.relPath as string, args.contents);
    });
    const store = dirtyWorkshop();
    await saverFor(store).saver.save();
    expect(sent.get("scenes/kiln.json")).toBe(store.serialize()[2].text);
  });

  it("stops at a failed file before project.json is written, shows the host's text for 6 s and stays dirty", async () => {
    const calls = installHost(async (cmd, args) => {
      if (cmd === "save_project_file" && args.relPath === "scenes/kiln.json") throw new Error("ディスクがいっぱいです");
    });
    const store = dirtyWorkshop();
    const { saver, toasts } = saverFor(store);
    expect(await saver.save(true)).toBe(false);
    expect(calls).toEqual(["save scenes/wheel.json", "save scenes/kiln.json"]);
    expect(store.dirty).toBe(true);
    expect(toasts).toEqual([["ディスクがいっぱいです", "bad", 6000]]);
  });

  it("refuses outside the desktop shell with the browser message", async () => {
    const store = dirtyWorkshop();
    const { saver, toasts } = saverFor(store);
    expect(await saver.save()).toBe(false);
    expect(toasts).toEqual([["ブラウザではファイルに直接保存できません。デスクトップ版の Studio を使ってください。", "bad", 6000]]);
    expect(store.dirty).toBe(true);
  });

  it("an edit landing while the files are written keeps the project unsaved", async () => {
    let store!: StudioStore;
    installHost(async (cmd) => {
      if (cmd === "prune_backups") store.edit("保存中の編集", () => (store.project.meta.title = "途中"));
    });
    store = dirtyWorkshop();
    const { saver, toasts } = saverFor(store);
    expect(await saver.save()).toBe(true);
    expect(store.dirty).toBe(true);
    expect(toasts).toEqual([["保存しました", "ok", 4000]]);
  });

  it("a save asked for during another one starts after it, with the newer texts", async () => {
    const titles: string[] = [];
    const calls = installHost(async (cmd, args) => {
      await new Promise((resolve) => setTimeout(resolve, 1));
      if (cmd === "save_project_file" && args.relPath === "project.json") titles.push(JSON.parse(args.contents as string).meta.title);
    });
    const store = dirtyWorkshop();
    const { saver } = saverFor(store);
    const first = saver.save(true);
    store.edit("題名", () => (store.project.meta.title = "新しい題"));
    const second = saver.save();
    expect(await Promise.all([first, second])).toEqual([true, true]);
    // The second save writes only what changed since the first: each write would push a backup out.
    expect(calls).toEqual(["save scenes/wheel.json", "save scenes/kiln.json", "save project.json", 'prune_backups {"keep":20}', "save project.json", 'prune_backups {"keep":20}']);
    expect(titles).toEqual(["陶芸工房", "新しい題"]);
    expect(store.dirty).toBe(false);
  });

  it("gives up on a host call that never answers, so that the next save still runs", async () => {
    vi.useFakeTimers();
    let hang = true;
    const calls = installHost((cmd) => (hang && cmd === "save_project_file" ? new Promise(() => {}) : Promise.resolve("ok")));
    const store = dirtyWorkshop();
    const { saver, toasts } = saverFor(store);
    const first = saver.save();
    await vi.advanceTimersByTimeAsync(SAVE_CALL_LIMIT_MS);
    expect([await first, toasts, store.dirty]).toEqual([false, [["「scenes/wheel.json」の保存が30秒たっても終わりません。もう一度保存してください。", "bad", 6000]], true]);
    hang = false;
    expect(await saver.save()).toBe(true);
    expect(calls.filter((call) => call === "save scenes/wheel.json")).toHaveLength(2);
  });
});

describe("autosave", () => {
  it("saves every two minutes while dirty, enabled and inside the desktop shell", async () => {
    vi.useFakeTimers();
    const calls = installHost();
    const store = dirtyWorkshop();
    const { saver, toasts } = saverFor(store);
    const autosave = new Autosave(store, saver);
    autosave.start();

    await vi.advanceTimersByTimeAsync(AUTOSAVE_INTERVAL_MS - 1);
    expect(calls).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    expect(toasts).toEqual([["自動保存しました", "ok", 4000]]);

    await vi.advanceTimersByTimeAsync(AUTOSAVE_INTERVAL_MS);
    expect(toasts).toHaveLength(1);

    store.edit("もう一度", () => (store.project.meta.title = "次"));
    autosave.enabled = false;
    await vi.advanceTimersByTimeAsync(AUTOSAVE_INTERVAL_MS);
    expect(toasts).toHaveLength(1);
    autosave.stop();
  });

  it("does not try outside the desktop shell", async () => {
    vi.useFakeTimers();
    const store = dirtyWorkshop();
    const { saver, toasts } = saverFor(store);
    const autosave = new Autosave(store, saver);
    autosave.start();
    await vi.advanceTimersByTimeAsync(AUTOSAVE_INTERVAL_MS);
    autosave.stop();
    expect([toasts, store.dirty]).toEqual([[], true]);
  });
});
