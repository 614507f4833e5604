import { describe, expect, it } from "vitest";

import { workshopStore } from "../fixtures/workshop";
import { EditOps } from "../ops/EditOps";
import { decodeCsvBytes } from "./decodeCsvBytes";
import { importSummary } from "./importSummary";

const HEADER = "scene,group,id,label,speaker,text,advance,autoMs,眉,目,口";

describe("exporting dialogues", () => {
  it("writes the header and one row per line, with face cells, backslash-n and quoting", () => {
    const { store } = workshopStore();
    store.edit("会話を足す", () => {
      store.scenes[1].dialogues.push({ id: "talk_empty", label: 'say "hi", then go', lines: [] });
    });
    expect(EditOps.exportDialoguesCsv(store)).toBe(
      [
        HEADER,
        "wheel,talk_hello,,あいさつ,親方,よく来たな。\\nまずは土を触ってみろ。,click,,2,,",
        "wheel,talk_hello,l2,あいさつ,親方,そう、その調子だ,click,,,,",
        "kiln,talk_hello,,,親方,焼くぞ,auto,1800,,,",
        'kiln,talk_empty,,"say ""hi"", then go",,,auto,,,,',
        "",
      ].join("\n"),
    );
  });

  it("writes CR LF and lone CR inside a text as backslash-n too", () => {
    const { store } = workshopStore();
    store.edit("改行", () => (store.scenes[1].dialogues[0].lines[0].text = "一\r\n二\r三"));
    expect(EditOps.exportDialoguesCsv(store).split("\n")[3]).toBe("kiln,talk_hello,,,親方,一\\n二\\n三,auto,1800,,,");
  });

  it("keeps spreadsheets from reading cells as formulas, and the import takes the guard off again", () => {
    const { store } = workshopStore();
    const texts = ["=SUM(A1)", "+1", "-ふう", "@here", "'quoted", "ok"];
    store.edit("式", () => (store.scenes[1].dialogues[0].lines = texts.map((text) => ({ speaker: "親方", text }))));
    const exported = EditOps.exportDialoguesCsv(store);
    expect(exported.split("\n").slice(3, 9).map((row) => row.split(",")[5])).toEqual(["'=SUM(A1)", "'+1", "'-ふう", "'@here", "''quoted", "ok"]);
    const changed = exported.replace("'+1", "'+2");
    EditOps.importDialoguesCsv(store, changed);
    expect(store.scenes[1].dialogues[0].lines.map((line) => line.text)).toEqual(["=SUM(A1)", "+2", "-ふう", "@here", "'quoted", "ok"]);
  });
});

describe("importing dialogues", () => {
  it("reads back what it wrote as no change, and applies an edited table as one undoable step that keeps what the table does not show", () => {
    const { store } = workshopStore();
    store.edit("行の効果", () => Object.assign(store.scenes[0].dialogues[0].lines[1], { se: "se_touch", face: 2, waitAfterMs: 300 }));
    const exported = EditOps.exportDialoguesCsv(store);
    const before = structuredClone(store.scenes.map((scene) => scene.dialogues));
    const same = EditOps.planDialogueImport(store, exported);
    expect([same.changed, same.changes]).toEqual([false, { replaced: 0, added: 0, removed: 0, linesChanged: 0 }]);
    same.apply();
    expect([store.undoDepth, store.scenes.map((scene) => scene.dialogues)]).toEqual([1, before]);
    const edited = EditOps.planDialogueImport(store, exported.replace("そう、その調子だ,click,,,,", "そう、その調子だね,click,,,3,"));
    expect([edited.changed, edited.changes, edited.counts]).toEqual([true, { replaced: 1, added: 0, removed: 0, linesChanged: 1 }, { added: 2, removed: 2, scenes: 2, skipped: 0 }]);
    edited.apply();
    expect(store.scenes[0].dialogues[0].lines[1]).toEqual({ id: "l2", speaker: "親方", text: "そう、その調子だね", se: "se_touch", face: 2, waitAfterMs: 300, set: [{ id: "wheel_me", value: 2 }] });
    expect([store.undoDepth, store.lastEdit]).toEqual([2, "会話をCSVから取り込み"]);
    store.undo();
    expect(store.scenes.map((scene) => scene.dialogues)).toEqual(before);
  });

  it("replaces only the scenes the table names, ignores unknown scenes and counts rows without ids as skipped", () => {
    const { store } = workshopStore();
    const kilnDialogues = store.scenes[1].dialogues;
    const csv = [HEADER, "wheel,talk_new,,新しい,親方,はい,auto,0,,,", "garden,talk_x,,,庭師,やあ,,,,,", ",talk_y,,,a,b,,,,,", "wheel,,,,a,b,,,,,"].join("\n");
    expect(EditOps.importDialoguesCsv(store, csv)).toEqual({ added: 1, removed: 1, scenes: 1, skipped: 2 });
    expect(store.scenes[0].dialogues).toEqual([{ id: "talk_new", label: "新しい", advance: "auto", lines: [{ speaker: "親方", text: "はい" }] }]);
    expect(store.scenes[1].dialogues).toBe(kilnDialogues);
  });

  it("groups by id without a group column, giving the lines no id", () => {
    const { store } = workshopStore();
    const csv = ["scene,id,speaker,text", "wheel,t1,親方,一", "wheel,t2,弟子,二", "wheel,t1,親方,三"].join("\n");
    EditOps.importDialoguesCsv(store, csv);
    expect(store.scenes[0].dialogues).toEqual([
      { id: "t1", label: "t1", lines: [{ speaker: "親方", text: "一" }, { speaker: "親方", text: "三" }] },
      { id: "t2", label: "t2", lines: [{ speaker: "弟子", text: "二" }] },
    ]);
  });

  it("turns face cells into 0-based stages and reads the dialogue's settings from its first row", () => {
    const { store } = workshopStore();
    const csv = [
      "Scene , GROUP,id,label,speaker,text,advance,AutoMs,mayu,目,kuchi",
      "wheel,t,a1,  見出し ,  親方 ,  改行\\nあり ,CLICK,2500,1,0,x",
      "wheel,t,a2,無視される,,   ,auto,100,,,",
      "wheel,t,a3,,親方,最後,,,2.6,,",
    ].join("\n");
    EditOps.importDialoguesCsv(store, csv);
    expect(store.scenes[0].dialogues).toEqual([
      {
        id: "t",
        label: "見出し",
        advance: "click",
        autoMs: 2500,
        lines: [
          { id: "a1", speaker: "親方", text: "  改行\nあり ", set: [{ id: "wheel_mayu", value: 0 }, { id: "wheel_me", value: 0 }] },
          { id: "a3", speaker: "親方", text: "最後", set: [{ id: "wheel_mayu", value: 2 }] },
        ],
      },
    ]);
  });

  it("keeps a dialogue whose only row has no speaker and no text, with no lines", () => {
    const { store } = workshopStore();
    EditOps.importDialoguesCsv(store, [HEADER, "kiln,talk_wait,,待つ,,,,,,,"].join("\n"));
    expect(store.scenes[1].dialogues).toEqual([{ id: "talk_wait", label: "待つ", lines: [] }]);
  });

  it("reads what is sound from a messy file: byte-order mark, CR LF, short rows, quoted line breaks and quotes inside a field", () => {
    const { store } = workshopStore();
    const csv = '\uFEFFscene,group,speaker,text\r\nwheel,t1,親方\r\n\r\n,,,\r\nwheel,t1,親方,"二行\r\nに渡る, ""引用"""\r\nwheel,t1,弟子,途中に"引用"がある,,\r\nwheel,t2,親\r方,最後';
    expect(EditOps.importDialoguesCsv(store, csv)).toEqual({ added: 2, removed: 1, scenes: 1, skipped: 0 });
    expect(store.scenes[0].dialogues.map((dialogue) => dialogue.lines)).toEqual([
      [
        { speaker: "親方", text: "" },
        { speaker: "親方", text: '二行\nに渡る, "引用"' },
        { speaker: "弟子", text: '途中に"引用"がある' },
      ],
      [{ speaker: "親\r方", text: "最後" }],
    ]);
  });

  it.each([
    ["a quote that never closes", `${HEADER}\nwheel,t,,"見出し,親方,一\nwheel,t,,,親方,二\n`, "CSVの2行目: 引用符（\"）が閉じられていません"],
    ["text after a closing quote", `${HEADER}\nwheel,t,,,親方,一\nwheel,t,,"見"出し,親方,二\n`, "CSVの3行目: 閉じた引用符（\"）の後に文字があります"],
    ["a row longer than the header", `${HEADER}\nwheel,t,,,親方,一,click,,,,,余り\n`, "CSVの2行目: 列の数が見出しより多くなっています（12列 / 見出し11列）"],
    ["a table without its header", "wheel,t,,,親方,一\nwheel,t,,,親方,二\n", "CSVの1行目: 見出しの行に scene の列がありません"],
    ["a header without dialogue ids", "scene,speaker,text\nwheel,親方,一\n", "CSVの1行目: 見出しの行に group か id の列がありません"],
  ])("refuses %s, naming the line, and changes nothing", (_, csv, message) => {
    const { store } = workshopStore();
    const before = structuredClone(store.scenes);
    expect(() => EditOps.planDialogueImport(store, csv)).toThrow(message);
    expect([store.scenes, store.undoDepth]).toEqual([before, 0]);
  });

  it("reads a file whose rows end at lone CRs", () => {
    const { store } = workshopStore();
    EditOps.importDialoguesCsv(store, `${HEADER}\rkiln,t,,,親方,一,,,,,\rkiln,t,,,弟子,二,,,,,`);
    expect(store.scenes[1].dialogues[0].lines).toEqual([
      { speaker: "親方", text: "一" },
      { speaker: "弟子", text: "二" },
    ]);
  });

  it("says a table imports nothing when it has no data rows or names no scene of the project, and records no step", () => {
    const { store } = workshopStore();
    for (const csv of ["", HEADER, `${HEADER}\n , ,\n`, `${HEADER}\ngarden,t,,,a,b,,,,,`]) {
      const plan = EditOps.planDialogueImport(store, csv);
      expect([plan.importsNothing, plan.counts]).toEqual([true, { added: 0, removed: 0, scenes: 0, skipped: 0 }]);
      plan.apply();
    }
    expect(store.undoDepth).toBe(0);
  });

  it("sums up in the toast what the question asked about, naming skipped rows only when there are some", () => {
    const changes = { replaced: 1, added: 2, removed: 0, linesChanged: 5 };
    expect(importSummary(changes, { added: 18, removed: 18, scenes: 1, skipped: 0 })).toBe("会話を取り込みました（変わる会話 1件 / 新しい会話 2件 / なくなる会話 0件 / 1シーン）");
    expect(importSummary(changes, { added: 18, removed: 18, scenes: 1, skipped: 4 })).toBe("会話を取り込みました（変わる会話 1件 / 新しい会話 2件 / なくなる会話 0件 / 1シーン / 無視4行）");
  });
});

// Shift_JIS codes of the few characters the spreadsheet file below uses (there is no encoder to make them).
const SHIFT_JIS: Record<string, number[]> = {
  眉: [0x94, 0xfb],
  目: [0x96, 0xda],
  口: [0x8c, 0xfb],
  親: [0x90, 0x65],
  方: [0x95, 0xfb],
  よ: [0x82, 0xe6],
  し: [0x82, 0xb5],
  "、": [0x81, 0x41],
  焼: [0x8f, 0xc4],
  く: [0x82, 0xad],
  ぞ: [0x82, 0xbc],
};

function shiftJis(text: string): Uint8Array {
  return Uint8Array.from([...text].flatMap((char) => SHIFT_JIS[char] ?? [char.charCodeAt(0)]));
}

function utf16(text: string, littleEndian: boolean): Uint8Array {
  const bytes = new Uint8Array(text.length * 2);
  const view = new DataView(bytes.buffer);
  for (let index = 0; index < text.length; index++) view.setUint16(index * 2, text.charCodeAt(index), littleEndian);
  return bytes;
}

describe("decoding the chosen file", () => {
  it.each([
    ["UTF-8 with its byte-order mark", new TextEncoder().encode("\uFEFFscene,text\nwheel,親方")],
    ["UTF-16 little-endian with its byte-order mark", utf16("\uFEFFscene,text\nwheel,親方", true)],
    ["UTF-16 big-endian with its byte-order mark", utf16("\uFEFFscene,text\nwheel,親方", false)],
  ])("reads %s", (_, bytes) => {
    expect(decodeCsvBytes(bytes)).toBe("scene,text\nwheel,親方");
  });

  it("keeps valid UTF-8 that holds a replacement character, and refuses bytes no reading accepts", () => {
    expect(decodeCsvBytes(new TextEncoder().encode("scene,text\nwheel,親方\uFFFD"))).toBe("scene,text\nwheel,親方\uFFFD");
    expect(() => decodeCsvBytes(Uint8Array.from([0x73, 0x82, 0xff, 0xff]))).toThrow("CSVの文字コードを読み取れません");
  });

  it("falls back to Shift_JIS, so a file saved by a Japanese spreadsheet imports", () => {
    const { store } = workshopStore();
    const file = shiftJis(`${HEADER}\r\nkiln,talk_fire,,,親方,よし、焼くぞ,click,,2,,\r\n`);
    expect(EditOps.importDialoguesCsv(store, decodeCsvBytes(file))).toEqual({ added: 1, removed: 1, scenes: 1, skipped: 0 });
    expect(store.scenes[1].dialogues).toEqual([
      { id: "talk_fire", label: "talk_fire", advance: "click", lines: [{ speaker: "親方", text: "よし、焼くぞ", set: [{ id: "kiln_mayu", value: 1 }] }] },
    ]);
  });
});
