import { afterEach, describe, expect, it, vi } from "vitest";

import type { PokiraBridge } from "../../engine/shell/shell";
import { workshopStore } from "../fixtures/workshop";
import { JOURNAL_DELAY_MS, type JournalText, RecoveryJournal, restoreJournal } from "./RecoveryJournal";
import { recoveryQuestion } from "./recoveryQuestion";

afterEach(() => {
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

/** A desktop host whose journal lives in memory; `fail` makes its writes fail with that text. */
function installHost(answer: { generation?: number; interrupted?: { written: string[]; unwritten: string[] } | null } = {}) {
  const host = { journal: null as string | null, writes: 0, fail: "" };
  const bridge: PokiraBridge = {
    invoke: async (cmd, args) => {
      if (cmd === "write_recovery") {
        if (host.fail) throw new Error(host.fail);
        host.writes++;
        host.journal = args.text as string;
      }
      if (cmd === "clear_recovery") host.journal = null;
      if (cmd === "read_recovery") return { journal: host.journal, generation: answer.generation ?? 0, interrupted: answer.interrupted ?? null };
      return null;
    },
    listen: () => () => {},
    schemeBase: (scheme) => `${scheme}://app/`,
  };
  vi.stubGlobal("__pokira", bridge);
  return host;
}

function rename(store: ReturnType<typeof workshopStore>["store"], title: string) {
  store.edit("シーン名を変更", () => (store.scenes[1]!.title = title));
}

describe("the recovery journal", () => {
  it("is written at most 3 s after the first unjournalled change, however steadily edits follow", async () => {
    vi.useFakeTimers();
    const host = installHost();
    const { store } = workshopStore();
    const journal = new RecoveryJournal(store, () => 0);
    // An edit every 2 s for 20 s once starved the journal: the wait restarted with each of them.
    for (let edit = 0; edit < 10; edit++) {
      rename(store, `窯 ${edit}`);
      journal.schedule();
      await vi.advanceTimersByTimeAsync(2000);
    }
    expect(host.writes).toBe(5);
    await vi.advanceTimersByTimeAsync(JOURNAL_DELAY_MS - 2000);
    expect((JSON.parse(host.journal!) as JournalText).files[2]!.text).toContain("窯 9");
    journal.stop();
  });

  it("says in its failure why it cannot be written, until a write succeeds", async () => {
    const host = installHost();
    const { store } = workshopStore();
    const journal = new RecoveryJournal(store, () => 0);
    rename(store, "窯");
    host.fail = "No space left on device";
    await journal.write();
    expect(journal.failure.value).toBe("No space left on device");
    host.fail = "";
    await journal.write();
    expect(journal.failure.value).toBe("");
  });

  it("is offered by its content and save generation, and restores exactly what it holds", async () => {
    const cases = [
      { name: "edits on the current generation", journalGeneration: 3, hostGeneration: 3, interrupted: null, edited: true, offered: true },
      { name: "a later save completed since", journalGeneration: 2, hostGeneration: 3, interrupted: null, edited: true, offered: false },
      { name: "a save cut short since", journalGeneration: 2, hostGeneration: 2, interrupted: { written: ["scenes/wheel.json"], unwritten: ["scenes/kiln.json", "project.json"] }, edited: true, offered: true },
      { name: "nothing beyond the files", journalGeneration: 3, hostGeneration: 3, interrupted: null, edited: false, offered: false },
    ];
    for (const entry of cases) {
      const host = installHost({ generation: entry.hostGeneration, interrupted: entry.interrupted });
      const { store: edited } = workshopStore();
      if (entry.edited) rename(edited, "復元する窯");
      await new RecoveryJournal(edited, () => entry.journalGeneration).write();
      if (!entry.edited) host.journal = JSON.stringify({ savedAt: 1, generation: entry.journalGeneration, files: edited.serialize() });

      const { store: reopened } = workshopStore();
      const left = await new RecoveryJournal(reopened, () => 0).leftOver(reopened.serialize());
      expect([entry.name, left.journal !== null, left.generation]).toEqual([entry.name, entry.offered, entry.hostGeneration]);
      if (!left.journal) continue;
      restoreJournal(reopened, left.journal);
      expect(reopened.serialize()).toEqual(edited.serialize());
      expect(reopened.dirty).toBe(true);
    }
  });
});

describe("the question at an open", () => {
  const journal: JournalText = { savedAt: 0, generation: 0, files: [] };
  const answers = { restore: vi.fn(), discard: vi.fn() };

  it("names the files a cut-short save reached and those it did not", () => {
    const interrupted = { written: ["scenes/wheel.json"], unwritten: ["scenes/kiln.json", "project.json"] };
    const question = recoveryQuestion({ journal, interrupted }, answers)!;
    expect(question.title).toBe("前回の保存が途中で終わっています");
    expect(question.body).toContain("新しい内容になったファイル: scenes/wheel.json\n前の内容のままのファイル: scenes/kiln.json、project.json");
    expect(question.choices.map((choice) => choice.label)).toEqual(["復元する", "破棄する"]);
    question.choices[0]!.run();
    expect(answers.restore).toHaveBeenCalledWith(journal);

    const withoutJournal = recoveryQuestion({ journal: null, interrupted }, answers)!;
    expect(withoutJournal.choices.map((choice) => choice.label)).toEqual(["閉じる"]);
    expect(withoutJournal.body).toContain("書き留めた変更はありません");
  });

  it("asks nothing when nothing was left", () => {
    expect(recoveryQuestion({ journal: null, interrupted: null }, answers)).toBeNull();
    expect(recoveryQuestion({ journal, interrupted: null }, answers)!.title).toBe("保存されていない変更が残っています");
  });
});
