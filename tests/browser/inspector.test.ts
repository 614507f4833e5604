// The inspector in the studio page over the sample project: field controls and their write rules,
// rename through the id field, condition and effect editors, the entity forms and the picture picker.
import { rm } from "node:fs/promises";
import type { Browser, Locator, Page } from "playwright-core";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from "vitest";
import type { StudioHandle } from "../../studio/shell/debugHandle";
import type { Selection } from "../../studio/store/Selection";
import { launchChromium, type TestServer } from "./harness";
import { openStudio, studioFolder, studioServer } from "./studioPage";

type StudioWindow = Window & { pokira: StudioHandle };

let browser: Browser;
let folder: string;
let server: TestServer;
let page: Page;
let pageErrors: string[];

beforeAll(async () => {
  folder = await studioFolder();
  server = await studioServer(folder);
  browser = await launchChromium();
});

afterAll(async () => {
  await browser?.close();
  await server?.close();
  if (folder) await rm(folder, { recursive: true, force: true });
});

beforeEach(async () => {
  page = await openStudio(browser, server);
  pageErrors = [];
  page.on("pageerror", (error) => pageErrors.push(error.message));
  await page.waitForFunction(() => (window as unknown as StudioWindow).pokira?.studio.loaded === true);
});

afterEach(async () => {
  expect(pageErrors).toEqual([]);
  await page.context().close();
});

interface Snapshot {
  files: string;
  undo: number;
}

const snapshot = (): Promise<Snapshot> =>
  page.evaluate(() => {
    const { studio: store } = (window as unknown as StudioWindow).pokira;
    return { files: JSON.stringify(store.serialize()), undo: store.undoDepth };
  });

/** A value of the store's documents, read by a path of keys from { project, scene }. */
const read = (path: (string | number)[]): Promise<unknown> =>
  page.evaluate((keys) => {
    const { studio: store } = (window as unknown as StudioWindow).pokira;
    let value: unknown = { project: store.project, scene: store.scene };
    for (const key of keys) value = (value as Record<string | number, unknown> | undefined)?.[key];
    return value === undefined ? "(absent)" : JSON.parse(JSON.stringify(value));
  }, path);

const undoDepth = () => page.evaluate(() => (window as unknown as StudioWindow).pokira.studio.undoDepth);

async function select(selection: Selection, sceneIndex?: number): Promise<void> {
  await page.evaluate(
    ({ selection, sceneIndex }) => {
      const { studio: store } = (window as unknown as StudioWindow).pokira;
      if (sceneIndex !== undefined) store.selectScene(sceneIndex);
      store.setSelection(selection);
    },
    { selection, sceneIndex },
  );
}

async function undoAll(): Promise<void> {
  await page.evaluate(() => {
    const { studio: store } = (window as unknown as StudioWindow).pokira;
    while (store.undoDepth > 0) store.undo();
  });
}

/** How often `"id"` stands in the documents: an entity's own id and every reference to it. */
const occurrences = (id: string) =>
  page.evaluate((id) => {
    const { studio: store } = (window as unknown as StudioWindow).pokira;
    return JSON.stringify([store.project, store.scenes]).split(JSON.stringify(id)).length - 1;
  }, id);

/** The field whose own label is exactly `label`. */
const field = (label: string, nth = 0): Locator => page.locator(`.field:has(> .field-label:text-is("${label}"))`).nth(nth);
const check = (label: string): Locator => page.locator(`.field.check:has(span:text-is("${label}")) input`);

describe("field controls", () => {
  type Step = { name: string; act(): Promise<void>; path: (string | number)[]; value: unknown; steps: number };
  // Each entry is typed and the field left, as an author moves on; typing in one go is one step.
  const typeInto = (locator: () => Locator, text: string) => async () => {
    await locator().click();
    await locator().press("ControlOrMeta+a");
    if (text === "") await locator().press("Delete");
    else await locator().pressSequentially(text);
    await locator().blur();
  };
  const fill = (locator: () => Locator, text: string) => async () => {
    await locator().fill(text);
    await locator().blur();
  };
  const steps: Step[] = [
    { name: "text stores what is typed", act: fill(() => field("作品名").locator("input"), "窯の一日"), path: ["project", "meta", "title"], value: "窯の一日", steps: 1 },
    { name: "plain text keeps an empty title", act: fill(() => field("作品名").locator("input"), ""), path: ["project", "meta", "title"], value: "", steps: 1 },
    { name: "trimmed text stores the trimmed name", act: fill(() => field("書き出すゲームのファイル名").locator("input"), "  kama  "), path: ["project", "meta", "exeName"], value: "kama", steps: 1 },
    { name: "trimmed text is removed when empty", act: fill(() => field("書き出すゲームのファイル名").locator("input"), "   "), path: ["project", "meta", "exeName"], value: "(absent)", steps: 1 },
    { name: "a number typed in one go is stored as one step", act: typeInto(() => field("画面遷移フェード（既定・ms）").locator("input"), "35"), path: ["project", "transitionMs"], value: 35, steps: 1 },
    { name: "text that is no number is refused", act: typeInto(() => field("画面遷移フェード（既定・ms）").locator("input"), "1e"), path: ["project", "transitionMs"], value: 1, steps: 1 },
    { name: "a number of 0 is removed", act: fill(() => field("画面遷移フェード（既定・ms）").locator("input"), "0"), path: ["project", "transitionMs"], value: "(absent)", steps: 1 },
    { name: "a check box stores true", act: () => check("体験版モード").check(), path: ["project", "trialMode"], value: true, steps: 1 },
    {
      name: "a trial number creates its trigger record",
      act: fill(() => field("体験版 到達を見せる時間（ms）").locator("input"), "900"),
      path: ["project", "trialEndTrigger"],
      value: { scene: "trial_end", flag: "f_trial_end", delayMs: 900 },
      steps: 1,
    },
    { name: "a check box off removes its key", act: () => check("体験版モード").uncheck(), path: ["project", "trialMode"], value: "(absent)", steps: 1 },
    { name: "a colour text is stored", act: fill(() => field("文字色（空で既定）").locator("input[type=text]"), "#123456"), path: ["project", "characters", 0, "color"], value: "#123456", steps: 1 },
    { name: "a colour that does not parse is refused", act: fill(() => field("文字色（空で既定）").locator("input[type=text]"), "#12345"), path: ["project", "characters", 0, "color"], value: "#123456", steps: 0 },
    { name: "an emptied colour is removed", act: fill(() => field("文字色（空で既定）").locator("input[type=text]"), ""), path: ["project", "characters", 0, "color"], value: "(absent)", steps: 1 },
    { name: "a list stores the option", act: () => field("セリフの行揃え").locator("select").selectOption({ label: "中央" }).then(() => {}), path: ["project", "serifuAlign"], value: "center", steps: 1 },
    { name: "the default option removes the key", act: () => field("セリフの行揃え").locator("select").selectOption({ label: "左" }).then(() => {}), path: ["project", "serifuAlign"], value: "(absent)", steps: 1 },
  ];

  it("writes each change by its rule as one step, refuses bad entries without a step, and undoes back to the start", async () => {
    await select({ kind: "project" });
    const start = await snapshot();
    let depth = 0;
    for (const step of steps) {
      await step.act();
      depth += step.steps;
      expect({ step: step.name, value: await read(step.path), undo: await undoDepth() }).toEqual({ step: step.name, value: step.value, undo: depth });
    }
    await undoAll();
    expect((await snapshot()).files).toBe(start.files);
  });

  it("shows the stored number again when a refused entry is left", async () => {
    await select({ kind: "project" });
    const box = field("ポップアップのフェード（ms）").locator("input");
    await typeInto(() => box, "-")();
    await box.blur();
    expect(await box.inputValue()).toBe("150");
    expect(await undoDepth()).toBe(0);
  });

  it.each([
    { keys: [], dx: 25, value: 1945 },
    { keys: ["Shift"], dx: 5, value: 1970 },
    { keys: ["Alt"], dx: 30, value: 1923 },
    { keys: [], dx: 2, value: 1920 },
  ])("scrubbing the width $dx px with $keys is one undo step", async ({ keys, dx, value }) => {
    await select({ kind: "project" });
    const label = field("画面の大きさ").locator(".scrub", { hasText: "幅" });
    const box = (await label.boundingBox())!;
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    for (const key of keys) await page.keyboard.down(key);
    await page.mouse.down();
    await page.mouse.move(box.x + box.width / 2 + dx, box.y + box.height / 2, { steps: 5 });
    await page.mouse.up();
    for (const key of keys) await page.keyboard.up(key);
    expect(await read(["project", "meta", "virtualWidth"])).toBe(value);
    expect(await field("画面の大きさ").locator("input").first().inputValue()).toBe(String(value));
    expect(await undoDepth()).toBe(value === 1920 ? 0 : 1);
    await page.evaluate(() => (window as unknown as StudioWindow).pokira.studio.undo());
    expect(await read(["project", "meta", "virtualWidth"])).toBe(1920);
  });
});

describe("id field", () => {
  const sites = occurrences;

  it("renames with every reference in one step that one undo takes back", async () => {
    await select({ kind: "action", id: "act_raise" }, 1);
    const start = await snapshot();
    const before = await sites("act_raise");
    expect(before).toBeGreaterThan(2);
    await expect.poll(() => field("ID").locator(".hint").textContent()).toContain("か所から指されています");
    await field("ID").locator("input").fill("act_lift");
    await field("ID").locator("input").press("Enter");
    expect(await sites("act_raise")).toBe(0);
    expect(await sites("act_lift")).toEqual(before);
    expect(await undoDepth()).toBe(1);
    expect(await page.evaluate(() => (window as unknown as StudioWindow).pokira.studio.selection)).toEqual({ kind: "action", id: "act_lift" });
    await page.evaluate(() => (window as unknown as StudioWindow).pokira.studio.undo());
    expect((await snapshot()).files).toBe(start.files);
  });

  it.each([
    { text: "act_center", message: "「act_center」は同じ種類の中で既に使われています" },
    { text: "  ", message: "IDが空です" },
    { text: "act raise", message: "IDに使えるのは 半角英数字と _ . : - です" },
  ])("refuses $text with its message and changes nothing", async ({ text, message }) => {
    await select({ kind: "action", id: "act_raise" }, 1);
    const start = await snapshot();
    await field("ID").locator("input").fill(text);
    await field("ID").locator("input").blur();
    expect(await field("ID").locator(".hint.bad").textContent()).toBe(message);
    expect(await snapshot()).toEqual(start);
  });
});

describe("condition field", () => {
  const requiresOf = (id: string) => read(["scene", "actions", { act_start: 0, act_greet: 1 }[id] ?? 0, "requires"]);

  it.each([
    { condition: { op: "gauge", id: "form", cmp: ">=", value: 40 }, sentence: "成形度が40%以上" },
    { condition: { op: "state", id: "potStage", cmp: ">=", value: 2 }, sentence: "器の段階が「立ち上げ」以上" },
    { condition: { op: "and", of: [{ op: "flag", id: "first_touch", value: false }, { op: "setting", id: "showGuide", cmp: "==", value: 1 }] }, sentence: "初めて土に触れたがまだ かつ 設定「操作ガイドを表示」がON" },
    { condition: { op: "not", of: { op: "or", of: [{ op: "param", name: "speed", cmp: "<", value: 1 }, { op: "difficulty", id: "easy" }] } }, sentence: "（ろくろ1周の秒数が1より小さい または 難易度が「やさしい」） でない" },
    { condition: { op: "param", name: "hand", cmp: "==", value: "active" }, sentence: "手の接触状態がactiveと等しい" },
  ])("reads $sentence", async ({ condition, sentence }) => {
    await page.evaluate((condition) => {
      const { studio: store } = (window as unknown as StudioWindow).pokira;
      store.edit("条件", () => (store.scene!.actions[0]!.requires = condition));
      store.setSelection({ kind: "action", id: store.scene!.actions[0]!.id });
    }, condition);
    expect(await page.locator(".condition-sentence").first().textContent()).toBe(sentence);
  });

  it("builds a tree through its rows, marks a contradiction and collapses when an operand goes", async () => {
    await select({ kind: "action", id: "act_start" });
    const editor = field("前提条件").or(page.locator('.condition[data-key="requires"]'));
    await editor.getByRole("button", { name: "条件を付ける" }).click();
    expect(await requiresOf("act_start")).toEqual({ op: "gauge", id: "form", cmp: ">", value: 50 });
    await editor.locator(".condition-row select").first().selectOption({ label: "すべて満たす（かつ）" });
    expect(await requiresOf("act_start")).toEqual({ op: "and", of: [{ op: "gauge", id: "form", cmp: ">", value: 50 }] });
    await editor.getByRole("button", { name: "＋ 条件を足す" }).click();
    const second = editor.locator(".operands > .condition-node").nth(1);
    await second.locator("select").nth(2).selectOption({ label: "より小さい" });
    await second.locator("input.value").fill("20");
    expect(await requiresOf("act_start")).toEqual({ op: "and", of: [{ op: "gauge", id: "form", cmp: ">", value: 50 }, { op: "gauge", id: "form", cmp: "<", value: 20 }] });
    expect(await editor.locator(".contradiction").count()).toBeGreaterThan(0);
    await editor.locator(".operands > .condition-node").first().getByTitle("この条件を外す").first().click();
    expect(await requiresOf("act_start")).toEqual({ op: "gauge", id: "form", cmp: "<", value: 20 });
    expect(await undoDepth()).toBe(6);
    await editor.locator(".condition-row").first().getByTitle("この条件を外す").click();
    expect(await requiresOf("act_start")).toBe("(absent)");
  });
});

describe("effect cards", () => {
  it("edit a list into the same list as one built by hand", async () => {
    const id = "act_cards";
    await page.evaluate((id) => {
      const { studio: store } = (window as unknown as StudioWindow).pokira;
      store.selectScene(1);
      store.edit("アクションを追加", () => store.scene!.actions.push({ id, label: "カード", effects: [] }));
      store.setSelection({ kind: "action", id });
    }, id);
    const list = page.locator('.effect-list:not(.nested)[data-control="effects"]').first();
    const card = (index: number) => list.locator(":scope > .effect-card").nth(index);
    await list.getByTitle("効果を追加").first().click();
    await card(0).locator(".effect-head select").selectOption({ label: "オート速度を変える" });
    await card(0).locator('.field:has(> .field-label:text-is("変化量（＋速く / −ゆっくり）")) input').fill("0.5");
    await list.getByTitle("効果を追加").first().click();
    await card(1).locator(".effect-head select").selectOption({ label: "少し待ってから実行" });
    await card(1).getByTitle("効果を追加").click();
    await card(1).locator(".effect-list.nested .effect-card .effect-head select").selectOption({ label: "フラグを設定" });
    await card(1).locator(".effect-head").first().getByTitle("上へ").click();
    const effects = await page.evaluate((id) => (window as unknown as StudioWindow).pokira.studio.scene!.actions.find((action) => action.id === id)!.effects, id);
    expect(effects).toEqual([
      { type: "delay", ms: 500, effects: [{ type: "setFlag", id: "first_touch", value: true }] },
      { type: "speedStep", delta: 0.5 },
    ]);
    await card(1).locator(".effect-head").getByTitle("この効果を削除").click();
    expect(await page.evaluate((id) => (window as unknown as StudioWindow).pokira.studio.scene!.actions.find((action) => action.id === id)!.effects.length, id)).toBe(1);
  });

  it("set a stage state by the stage's name, a state without stages by number", async () => {
    await select({ kind: "action", id: "act_open_early" }, 3);
    const value = page.locator('.effect-card[data-type="setState"] .field:has(> .field-label:text-is("値"))').first();
    const choices = await value.locator("select option").allTextContents();
    expect(choices).toEqual(["0: 焼成中", "1: 良品", "2: 割れ"]);
    await value.locator("select").selectOption({ label: "1: 良品" });
    const effects = await page.evaluate(() => (window as unknown as StudioWindow).pokira.studio.scene!.actions.find((action) => action.id === "act_open_early")!.effects);
    expect(effects.find((effect) => effect.type === "setState")).toEqual({ id: "result", type: "setState", value: 1 });
    await page.evaluate(() => {
      const { studio: store } = (window as unknown as StudioWindow).pokira;
      store.edit("段階を外す", () => delete store.project.states.find((state) => state.id === "result")!.stages);
    });
    expect(await value.locator("input[type=number]").inputValue()).toBe("1");
    await undoAll();
  });
});

describe("entity forms", () => {
  it("reads a reaction's face numbers and lines as the author types them", async () => {
    await select({ kind: "reaction", id: "re_refuse" }, 1);
    const face = field("番号（カンマ区切り）").locator("input");
    await face.fill("");
    await face.pressSequentially("2, x, 5");
    expect(await read(["scene", "reactions", 0, "face", "pick"])).toEqual([2, 5]);
    expect(await face.inputValue()).toBe("2, x, 5");
    await face.blur();
    expect(await face.inputValue()).toBe("2, 5");
    await page.locator(".form textarea").fill("まず土を\n\n押さえて");
    expect(await read(["scene", "reactions", 0, "serifu", "pick"])).toEqual(["まず土を", "押さえて"]);
    await page.locator('.sound-choice:has(span:text-is("se_hm2")) input').uncheck();
    expect(await read(["scene", "reactions", 0, "se", "pick"])).toEqual(["se_hm1"]);
  });

  it("shows an unknown speaker as unregistered and deletes a dialogue without asking, in one step", async () => {
    await page.evaluate(() => {
      const { studio: store } = (window as unknown as StudioWindow).pokira;
      store.selectScene(1);
      store.edit("話者", () => (store.scene!.dialogues[0]!.lines[0]!.speaker = "通りがかり"));
      store.setSelection({ kind: "dialogue", id: store.scene!.dialogues[0]!.id });
    });
    expect(await field("話者").locator("select option:checked").textContent()).toBe("通りがかり（未登録）");
    await field("話者").locator("select").selectOption({ label: "弟子" });
    expect(await read(["scene", "dialogues", 0, "lines", 0, "speaker"])).toBe("弟子");
    const depth = await undoDepth();
    await page.getByRole("button", { name: "この会話を削除" }).click();
    expect(await undoDepth()).toBe(depth + 1);
    expect(await read(["scene", "dialogues", 0, "id"])).not.toBe("dlg_wheel_intro");
  });

  it("asks before deleting an action that others point at, naming the count", async () => {
    await select({ kind: "action", id: "act_raise" }, 1);
    const count = (await occurrences("act_raise")) - 1;
    await page.getByRole("button", { name: "アクションを削除" }).click();
    expect(await page.locator(".entity-row.asking").textContent()).toContain(`他から ${count} か所で参照されています。削除しますか？`);
    await page.getByRole("button", { name: "やめる" }).click();
    expect(await undoDepth()).toBe(0);
    await page.getByRole("button", { name: "アクションを削除" }).click();
    await page.getByRole("button", { name: "削除する" }).click();
    expect(await undoDepth()).toBe(1);
    expect(await page.locator(".pane-note").textContent()).toContain("見つかりません");
  });

  // One change in every form of the sample, each drawn and undone: far longer than one step takes, and on
  // two cores shared with the other test files the suite's timeout would cut it off though nothing hangs.
  const EVERY_FORM_TIMEOUT_MS = 300_000;
  it("opens every form of the sample, takes one change in each, and undoes back to identical files", async () => {
    const start = await snapshot();
    const selections = await page.evaluate(() => {
      const { studio: store } = (window as unknown as StudioWindow).pokira;
      return store.scenes.map((scene) => [
        ...scene.actions.map((action) => ({ kind: "action", id: action.id })),
        ...scene.reactions.map((reaction) => ({ kind: "reaction", id: reaction.id })),
        ...scene.dialogues.map((dialogue) => ({ kind: "dialogue", id: dialogue.id })),
      ]);
    });
    for (const [sceneIndex, list] of selections.entries()) {
      for (const selection of [{ kind: "project" }, ...list] as Selection[]) {
        await select(selection, sceneIndex);
        await expect.poll(() => page.locator(".form").count()).toBe(1);
        expect(await page.locator(".form-failed").count()).toBe(0);
        await field(selection.kind === "project" ? "作品名" : "表示名").locator("input").fill(`試し ${sceneIndex}`);
      }
    }
    const parts = await page.evaluate(() => {
      const { studio: store } = (window as unknown as StudioWindow).pokira;
      return store.scenes.map((scene, sceneIndex) => ({
        sceneIndex,
        selections: [...scene.windows, ...(store.project.ui?.windows ?? [])].flatMap((window) => [
          { kind: "window", windowId: window.id },
          ...(window.views ?? []).map((_, index) => ({ kind: "view", windowId: window.id, index })),
          ...(window.sliders ?? []).map((_, index) => ({ kind: "slider", windowId: window.id, index })),
          ...[window, ...(window.views ?? [])].flatMap((box, at) => {
            const viewIndex = box === window ? undefined : at - 1;
            const of = (kind: string, list: unknown[] | undefined) => (list ?? []).map((_, index) => (viewIndex === undefined ? { kind, windowId: window.id, index } : { kind, windowId: window.id, index, viewIndex }));
            return [...of("layer", box.layers), ...of("group", box.groups), ...of("hotspot", box.hotspots), ...of("button", box.buttons)];
          }),
        ]),
      }));
    });
    for (const { sceneIndex, selections } of parts) {
      for (const selection of selections as Selection[]) {
        await select(selection, sceneIndex);
        await expect.poll(() => page.locator(".form").count()).toBe(1);
        expect(await page.locator(".form-failed").count()).toBe(0);
      }
    }
    await undoAll();
    expect((await snapshot()).files).toBe(start.files);
  }, EVERY_FORM_TIMEOUT_MS);
});

describe("inspector layout", () => {
  it("wraps check-box hints, stacks check-box lists with a gap, and opens a new selection at its top", async () => {
    await select({ kind: "window", windowId: "title_main" }, 0);
    const hint = page.locator('.field.check[data-control="opCheck"] .hint').first();
    const hintBox = await hint.evaluate((element) => ({ wide: element.scrollWidth - element.clientWidth, high: element.getBoundingClientRect().height, line: parseFloat(getComputedStyle(element).lineHeight) || 16 }));
    expect(hintBox.wide).toBeLessThanOrEqual(0);
    expect(hintBox.high).toBeGreaterThan(1.5 * hintBox.line);

    await select({ kind: "scene", index: 1 }, 1);
    const boxes = await page.locator('.field.check[data-control="opCheck"]').evaluateAll((fields) => fields.map((each) => each.getBoundingClientRect()).map(({ left, top, bottom }) => ({ left, top, bottom })));
    expect(boxes.length).toBeGreaterThan(2);
    for (let i = 1; i < boxes.length; i++) {
      expect(boxes[i]!.left).toBe(boxes[0]!.left);
      expect(boxes[i]!.top - boxes[i - 1]!.bottom).toBeGreaterThanOrEqual(4);
    }

    await select({ kind: "gauge", id: "form" });
    const pane = page.locator(".insp-pane .pane-body");
    await pane.evaluate((element) => (element.scrollTop = 1500));
    expect(await pane.evaluate((element) => element.scrollTop)).toBeGreaterThan(0);
    await select({ kind: "gauge", id: "water" });
    await expect.poll(() => pane.evaluate((element) => element.scrollTop)).toBe(0);
  });
});

describe("gauge placement", () => {
  it("offers the 3 × 3 anchors, and going back to the default stack removes every placement key", async () => {
    await page.evaluate(() => {
      const { studio: store } = (window as unknown as StudioWindow).pokira;
      store.edit("test", () => Object.assign(store.project.gauges[0]!, { anchor: "right", pivot: "center", stretch: "x" }), "project");
    });
    await select({ kind: "gauge", id: "form" });
    expect(await page.locator('[data-control="anchor"] .cell').count()).toBe(9);
    await page.getByRole("button", { name: "既定の並びに戻す" }).click();
    const placement = () =>
      page.evaluate(() => {
        const { rect, anchor, pivot, stretch } = (window as unknown as StudioWindow).pokira.studio.project.gauges[0]!;
        return { rect, anchor, pivot, stretch };
      });
    expect(await placement()).toEqual({});
    await page.getByRole("button", { name: "場所を自分で決める" }).click();
    const placed = await placement();
    expect(placed.rect!.w).toBeGreaterThan(100);
    expect([placed.anchor, placed.pivot, placed.stretch]).toEqual([undefined, undefined, undefined]);
  });
});

describe("picture picker", () => {
  it("puts the part's pictures first, filters by search, picks, and clears with draw-nothing", async () => {
    await select({ kind: "project" });
    await field("ボタン画像（既定）").getByRole("button", { name: "選ぶ…" }).click();
    const ids = () => page.locator(".picture-grid .picture").evaluateAll((buttons) => buttons.map((button) => button.getAttribute("data-id")));
    await expect.poll(ids).toEqual(["common/button", "common/button_dark", "common/button_title_icon"]);
    expect(await page.locator(".modal .hint").first().textContent()).toContain("件が隠れています（この部品に合うものだけ表示中）");
    await page.locator(".modal input[type=search]").fill("logo");
    await expect.poll(ids).toEqual(["title/logo"]);
    await page.locator('.picture[data-id="title/logo"]').click();
    expect(await read(["project", "buttonImage"])).toBe("title/logo");
    expect(await page.locator(".modal").count()).toBe(0);
    await field("ボタン画像（既定）").getByRole("button", { name: "選ぶ…" }).click();
    await page.locator(".modal").waitFor();
    await page.keyboard.press("Escape");
    expect(await page.locator(".modal").count()).toBe(0);
    await field("ボタン画像（既定）").getByRole("button", { name: "選ぶ…" }).click();
    await page.getByRole("button", { name: "割り当てを外す（何も描かない）" }).click();
    expect(await read(["project", "buttonImage"])).toBe("(absent)");
    expect(await undoDepth()).toBe(2);
  });

  it("says that the audio folder is only listed in the desktop studio", async () => {
    await select({ kind: "project" });
    await field("ファイル").getByRole("button", { name: "選ぶ…" }).click();
    expect(await page.locator(".modal .hint").textContent()).toBe("ブラウザでは audio/ を覗けません。デスクトップ版の Studio で開いてください。");
  });
});

describe("write conventions of the entity forms", () => {
  type Case = { name: string; selection: Selection; scene?: number; act(): Promise<unknown>; path: (string | number)[]; value: unknown };
  const confirmAt = ["project", "ui", "confirm"];
  const cases: Case[] = [
    { name: "a text is stored", selection: { kind: "confirm" }, act: () => field("「はい」の文言（空で「はい」）").locator("input").fill("行く"), path: [...confirmAt, "yesLabel"], value: "行く" },
    { name: "an emptied text is removed", selection: { kind: "confirm" }, act: () => field("「いいえ」の文言（空で「いいえ」）").locator("input").fill(""), path: [...confirmAt, "noLabel"], value: "(absent)" },
    { name: "a number is stored", selection: { kind: "confirm" }, act: () => field("ボタン 高さ(px・0で既定)").locator("input").fill("44"), path: [...confirmAt, "buttonH"], value: 44 },
    { name: "a number of 0 is removed", selection: { kind: "confirm" }, act: () => field("パネル 幅(px・0で自動)").locator("input").fill("0"), path: [...confirmAt, "panelW"], value: "(absent)" },
    { name: "a signed offset is stored", selection: { kind: "confirm" }, act: () => field("中央からのずらし X(px)").locator("input").fill("-30"), path: [...confirmAt, "offsetX"], value: -30 },
    { name: "a check box on stores true", selection: { kind: "scene", index: 1 }, scene: 1, act: () => check("共通UIを隠す").check(), path: ["scene", "hideCommonUi"], value: true },
    { name: "a check box off removes its key", selection: { kind: "scene", index: 1 }, scene: 1, act: () => check("共通UIを隠す").uncheck(), path: ["scene", "hideCommonUi"], value: "(absent)" },
    { name: "a check box shown on stores false when turned off", selection: { kind: "state", id: "potStage" }, act: () => check("下げられる").uncheck(), path: ["project", "states", 0, "reversible"], value: false },
    { name: "a list stores its option", selection: { kind: "confirm" }, act: () => field("確認の出し方").locator("select").selectOption({ label: "ポップアップ: 遊び方" }), path: ["project", "ui", "confirmPopup"], value: "pop_help" },
    { name: "the list's default removes the key", selection: { kind: "confirm" }, act: () => field("確認の出し方").locator("select").selectOption({ label: "組み込みの確認パネル（下の見た目）" }), path: ["project", "ui", "confirmPopup"], value: "(absent)" },
  ];

  it("writes each control type by its rule as one step and undoes back to the start", async () => {
    const start = await snapshot();
    let depth = 0;
    for (const step of cases) {
      await select(step.selection, step.scene);
      await step.act();
      depth += 1;
      expect({ step: step.name, value: await read(step.path), undo: await undoDepth() }).toEqual({ step: step.name, value: step.value, undo: depth });
    }
    await undoAll();
    expect((await snapshot()).files).toBe(start.files);
  });
});

describe("form rules", () => {
  const cardLabels = () => page.locator('.stage-card [data-key="label"] input').evaluateAll((boxes) => boxes.map((box) => (box as HTMLInputElement).value));
  const stagesOf = (index: number) => read(["project", "states", index, "stages"]);
  const kind = () => field("種類").locator("select");

  it("gives a state its first stage only when it has none, and keeps each card on its own stage", async () => {
    const start = await snapshot();
    // potterFace (index 3) is a number without stages; crackLevel (index 2) has three.
    await select({ kind: "state", id: "potterFace" });
    await kind().selectOption({ label: "段階（0,1,2…）" });
    expect(await stagesOf(3)).toEqual([{ label: "通常" }]);
    expect(await cardLabels()).toEqual(["通常"]);
    await select({ kind: "state", id: "crackLevel" });
    await kind().selectOption({ label: "真偽" });
    expect(await page.locator(".stage-card").count()).toBe(0);
    await kind().selectOption({ label: "段階（0,1,2…）" });
    expect(await stagesOf(2)).toEqual([{ label: "なし" }, { label: "ひび" }, { label: "大きなひび" }]);
    await page.locator(".stage-card").first().getByTitle("段階を削除").click();
    expect(await stagesOf(2)).toEqual([{ label: "ひび" }, { label: "大きなひび" }]);
    expect(await cardLabels()).toEqual(["ひび", "大きなひび"]);
    await page.getByTitle("段階を追加").click();
    expect(await cardLabels()).toEqual(["ひび", "大きなひび", "段階2"]);
    await page.locator(".stage-card").nth(2).getByTitle("掴んで並べ替え").dragTo(page.locator(".stage-card").nth(0));
    expect(await stagesOf(2)).toEqual([{ label: "段階2" }, { label: "ひび" }, { label: "大きなひび" }]);
    expect(await cardLabels()).toEqual(["段階2", "ひび", "大きなひび"]);
    await undoAll();
    expect((await snapshot()).files).toBe(start.files);
  });

  it("marks exactly one scene as the start, and unchecking the first scene keeps it the start", async () => {
    const startBox = () => check("最初に出す画面");
    const shown = async () => {
      const checked: boolean[] = [];
      for (const index of [0, 1, 2, 3]) {
        await select({ kind: "scene", index }, index);
        checked.push(await startBox().isChecked());
      }
      return checked;
    };
    expect(await shown()).toEqual([true, false, false, false]);
    await select({ kind: "scene", index: 2 }, 2);
    await startBox().check();
    expect(await read(["project", "startScene"])).toBe("paint");
    expect(await shown()).toEqual([false, false, true, false]);
    await select({ kind: "scene", index: 2 }, 2);
    await startBox().click();
    expect(await read(["project", "startScene"])).toBe("title");
    await select({ kind: "scene", index: 0 }, 0);
    const depth = await undoDepth();
    await startBox().click();
    expect(await startBox().isChecked()).toBe(true);
    expect({ start: await read(["project", "startScene"]), undo: await undoDepth() }).toEqual({ start: "title", undo: depth });
  });

  it("shows the built-in panel's look only without a popup, and makes the common UI when it is missing", async () => {
    await select({ kind: "confirm" });
    const yes = field("「はい」の文言（空で「はい」）");
    await field("確認の出し方").locator("select").selectOption({ label: "ポップアップ: 遊び方" });
    expect(await yes.count()).toBe(0);
    expect(await field("パネル 幅(px・0で自動)").count()).toBe(1);
    await field("確認の出し方").locator("select").selectOption({ label: "組み込みの確認パネル（下の見た目）" });
    expect(await yes.count()).toBe(1);

    await page.evaluate(() => {
      const { studio: store } = (window as unknown as StudioWindow).pokira;
      store.edit("共通UIを外す", () => delete store.project.ui);
    });
    await field("パネル 高さ(px・0で自動)").locator("input").fill("300");
    expect(await read(["project", "ui"])).toEqual({ dialogs: [], confirm: { panelH: 300 } });
  });

  it("keeps only the new type's fields when a UI action's type is switched", async () => {
    const action = ["project", "ui", "windows", 0, "buttons", 0, "action", "action"];
    await select({ kind: "button", windowId: "ui_bar", index: 0 });
    const editor = page.locator(".ui-action");
    const type = editor.locator('[data-key="type"] select');
    await type.selectOption({ label: "シーンへ移動" });
    // The destination is left for the author to choose.
    expect(await read(action)).toEqual({ type: "gotoScene", id: "" });
    await editor.locator('[data-key="id"] select').selectOption({ index: 1 });
    expect(await read(action)).toEqual({ type: "gotoScene", id: "title" });
    await editor.locator("textarea").fill("行きますか？");
    await editor.getByText("導入会話をスキップ（フリーモード）").click();
    await editor.getByTitle("状態/フラグを足す").click();
    await editor.getByTitle("ゲージを足す").click();
    expect(await read(action)).toEqual({ type: "gotoScene", id: "title", confirm: "行きますか？", skipOnEnter: true, set: [{ id: "potStage", value: 0 }], grant: [{ id: "form", amount: 0 }] });
    await editor.locator("textarea").fill("");
    expect(await read([...action, "confirm"])).toBe("(absent)");
    const switches: [string, unknown][] = [
      ["設定のON/OFF", { type: "toggleSetting", id: "showGuide" }],
      ["全画面/ウィンドウ切替", { type: "setFullscreen", on: true }],
      ["ポップアップを開く", { type: "openPopup", id: "pop_help" }],
      ["確認: はい（積んだ動作を実行）", { type: "confirmYes" }],
    ];
    for (const [label, expected] of switches) {
      await type.selectOption({ label });
      expect({ label, action: await read(action) }).toEqual({ label, action: expected });
    }
    expect(await editor.locator("textarea").count()).toBe(0);
  });
});
