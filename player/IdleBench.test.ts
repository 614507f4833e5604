import { describe, expect, it } from "vitest";
import { IDLE_BENCH_MS, IdleBench } from "./IdleBench";

describe("IdleBench", () => {
  it("waits for a quiet spell, is stopped by input and waits again, and runs once to its end", () => {
    const idle = new IdleBench(0);
    expect(idle.due(IDLE_BENCH_MS - 1, false)).toBe(false);
    idle.noteInput(5_000);
    expect(idle.due(IDLE_BENCH_MS, false)).toBe(false);
    expect(idle.due(5_000 + IDLE_BENCH_MS, false)).toBe(true);
    expect(idle.due(5_000 + IDLE_BENCH_MS + 16, false)).toBe(false);
    // The author reaches for the game mid-run: stop it, and start over only after another quiet spell.
    expect(idle.noteInput(30_000)).toBe(true);
    expect(idle.noteInput(30_100)).toBe(false);
    expect(idle.due(30_100 + IDLE_BENCH_MS - 1, false)).toBe(false);
    expect(idle.due(30_100 + IDLE_BENCH_MS, true)).toBe(false);
    expect(idle.due(30_100 + IDLE_BENCH_MS, false)).toBe(true);
    idle.finished();
    expect(idle.due(1e9, false)).toBe(false);
  });
});
