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

interface SentFile {
  relPath: string;
  contents: string;
}

type Answer = (cmd: string, args: Record<string, unknown>) => Promise<unknown>;

/** A desktop host that records the commands it is sent and answers them with `answer`. */
function installHost(answer: Answer = async () => ({ generation: 1 })) {
  const calls: string[] = [];
  const bridge: PokiraBridge = {
    invoke: (cmd, args) => {
      const files = (args.files ?? []) as SentFile[];
      calls.push(cmd === "save_project" ? `save ${files.map((file) => file.relPath).join(" ")} keep ${String(args.keep)}${args.automatic ? " automatic" : ""}` : cmd);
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
  it("writes the scene files and then project.json in one call that also prunes backups, marks saved and says so", async () => {
    const calls = installHost(async () => ({ generation: 7 }));
    const store = dirtyWorkshop();
    const { saver, toasts } = saverFor(store);
    expect(await saver.save()).toBe(true);
    expect(calls).toEqual(["save scenes/wheel.json scenes/kiln.json project.json keep 20"]);
    expect([store.dirty, saver.generation]).toEqual([false, 7]);
    expect(toasts).toEqual([["保存しました", "ok", 4000]]);
  });

  it("sends the serialised texts as the contents", async () => {
    const sent = new Map<string, unknown>();
    installHost(async (_cmd, args) => {
      for (const file of args.files as SentFile[]) sent.set(file.relPath, file.contents);
      return { generation: 1 };
    });
    const store = dirtyWorkshop();
    await saverFor(store).saver.save();
    expect(sent.get("scenes/kiln.json")).toBe(store.serialize()[2].text);
  });

  it("a failed save shows the host's text for 6 s, stays dirty and sends every file again next time", async () => {
    let fail = true;
    const calls = installHost(async () => {
      if (fail) throw new Error("ディスクがいっぱいです");
      return { generation: 1 };
    });
    const store = dirtyWorkshop();
    const { saver, toasts } = saverFor(store);
    expect(await saver.save(true)).toBe(false);
    expect(store.dirty).toBe(true);
    expect(toasts).toEqual([["ディスクがいっぱいです", "bad", 6000]]);
    fail = false;
    expect(await saver.save()).toBe(true);
    expect(`${calls[1]} automatic`).toBe(calls[0]);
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
    installHost(async () => {
      store.edit("保存中の編集", () => (store.project.meta.title = "途中"));
      return { generation: 1 };
    });
    store = dirtyWorkshop();
    const { saver, toasts } = saverFor(store);
    expect(await saver.save()).toBe(true);
    expect(store.dirty).toBe(true);
    expect(toasts).toEqual([["保存しました", "ok", 4000]]);
  });

  it("a save asked for during another one starts after it, with the newer texts", async () => {
    const titles: string[] = [];
    const calls = installHost(async (_cmd, args) => {
      await new Promise((resolve) => setTimeout(resolve, 1));
      const project = (args.files as SentFile[]).find((file) => file.relPath === "project.json");
      if (project) titles.push(JSON.parse(project.contents).meta.title);
      return { generation: 1 };
    });
    const store = dirtyWorkshop();
    const { saver } = saverFor(store);
    const first = saver.save(true);
    store.edit("題名", () => (store.project.meta.title = "新しい題"));
    const second = saver.save();
    expect(await Promise.all([first, second])).toEqual([true, true]);
    // The second save writes only what changed since the first: each write would push a backup out.
    expect(calls).toEqual(["save scenes/wheel.json scenes/kiln.json project.json keep 20 automatic", "save project.json keep 20"]);
    expect(titles).toEqual(["陶芸工房", "新しい題"]);
    expect(store.dirty).toBe(false);
  });

  it("gives up on a host call that never answers, so that the next save still runs", async () => {
    vi.useFakeTimers();
    let hang = true;
    const calls = installHost(() => (hang ? new Promise(() => {}) : Promise.resolve({ generation: 1 })));
    const store = dirtyWorkshop();
    const { saver, toasts } = saverFor(store);
    const first = saver.save();
    await vi.advanceTimersByTimeAsync(SAVE_CALL_LIMIT_MS);
    expect([await first, toasts, store.dirty]).toEqual([false, [["保存が30秒たっても終わりません。もう一度保存してください。", "bad", 6000]], true]);
    hang = false;
    expect(await saver.save()).toBe(true);
    expect(calls).toHaveLength(2);
    expect(calls[1]).toBe(calls[0]);
  });
});

describe("a project whose loading dropped values", () => {
  const dropped = [{ level: "warn" as const, where: "kiln / windows", message: "一覧ではないため空の一覧にしました" }];

  it("asks before the first save writes over them, and not again once written", async () => {
    const calls = installHost();
    const store = dirtyWorkshop();
    store.loadIssues = dropped;
    const { saver } = saverFor(store);
    const asked: unknown[] = [];
    let answer = false;
    saver.confirmOverwrite = async (issues) => {
      asked.push(issues);
      return answer;
    };
    expect(await saver.save(true)).toBe(false);
    expect([asked, calls]).toEqual([[], []]);
    expect(await saver.save()).toBe(false);
    expect([asked, calls, store.dirty]).toEqual([[dropped], [], true]);
    answer = true;
    expect(await saver.save()).toBe(true);
    expect(calls).toHaveLength(1);
    store.edit("もう一度", () => (store.project.meta.title = "次"));
    expect(await saver.save(true)).toBe(true);
    expect([asked.length, store.loadIssues]).toEqual([2, []]);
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
