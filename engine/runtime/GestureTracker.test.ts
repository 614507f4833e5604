import { describe, expect, it } from "vitest";
import type { Binding, Hotspot } from "../content/types";
import { GestureTracker, type GestureEvent } from "./GestureTracker";

function hotspot(...bindings: Binding[]): Hotspot {
  return { id: "hs_wheel", label: "ろくろ", shape: { type: "rect", x: 0, y: 0, w: 400, h: 400 }, bindings };
}

const at = (x: number, y: number) => ({ windowId: "win_main", x, y });
const fired = (events: readonly GestureEvent[]) => events.map((e) => [e.actionId, e.holdMs, e.dragCount]);

describe("GestureTracker", () => {
  it("fires every tap binding once for a press released within 16 pixels", () => {
    const tracker = new GestureTracker();
    tracker.down(at(100, 100), hotspot({ input: "tap", action: "a" }, { input: "tap", action: "b" }), 0);
    expect(tracker.move(at(116, 84), 50)).toEqual([]);
    expect(fired(tracker.up(120))).toEqual([
      ["a", 120, 0],
      ["b", 120, 0],
    ]);
    expect(tracker.isDown).toBe(false);
  });

  it("fires a hold once after its time, and never once the press has moved away, even after coming back", () => {
    const spot = hotspot({ input: "hold", action: "h", ms: 500 }, { input: "tap", action: "t" });
    const tracker = new GestureTracker();
    tracker.down(at(0, 0), spot, 1000);
    expect(tracker.tick(1499)).toEqual([]);
    expect(fired(tracker.tick(1500))).toEqual([["h", 500, 0]]);
    expect(tracker.tick(1800)).toEqual([]);
    expect(tracker.up(1900)).toEqual([]);

    tracker.down(at(0, 0), spot, 0);
    tracker.move(at(17, 0), 100);
    tracker.move(at(0, 0), 200);
    expect(tracker.tick(600)).toEqual([]);
    expect(tracker.up(700)).toEqual([]);
  });

  it("repeats a hold every repeatMs and does not make up skipped periods", () => {
    const tracker = new GestureTracker();
    tracker.down(at(0, 0), hotspot({ input: "hold", action: "h", ms: 500, repeatMs: 200 }), 0);
    const times = [100, 500, 600, 700, 900, 1000];
    expect(times.flatMap((t) => fired(tracker.tick(t)))).toEqual([
      ["h", 500, 0],
      ["h", 700, 0],
      ["h", 900, 0],
    ]);
    // A frame that skips from 1000 to 1600 fires the period it lands in only.
    expect(fired(tracker.tick(1600))).toEqual([["h", 1600, 0]]);
  });

  it("fires a drag once when the pointer reaches its distance in its direction, whatever the path", () => {
    const tracker = new GestureTracker();
    tracker.down(at(0, 0), hotspot({ input: "drag", action: "d", dir: "right", distance: 90 }, { input: "tap", action: "t" }), 0);
    expect(tracker.move(at(50, 80), 10)).toEqual([]);
    expect(tracker.move(at(-30, -40), 20)).toEqual([]);
    expect(fired(tracker.move(at(90, 60), 30))).toEqual([["d", 30, 0]]);
    expect(tracker.move(at(200, 0), 40)).toEqual([]);
    expect(tracker.up(50)).toEqual([]);
  });

  it("counts strokes with one accumulator that a reversal restarts", () => {
    const tracker = new GestureTracker();
    tracker.down(at(0, 0), hotspot({ input: "stroke", action: "s", axis: "y", distance: 40 }), 0);
    expect(fired(tracker.move(at(5, 100), 10))).toEqual([
      ["s", 10, 1],
      ["s", 10, 2],
    ]);
    expect(tracker.move(at(5, 70), 20)).toEqual([]);
    expect(fired(tracker.move(at(5, 60), 30))).toEqual([["s", 30, 3]]);
  });

  // Two brushes on one hotspot, as the paint pot has them: each must see every move's travel once.
  it.each([1, 3, 7, 10, 59, 61, 150])("gives each of two stroke bindings one event per 60 pixels in %i-pixel moves", (step) => {
    const tracker = new GestureTracker();
    const thin: Binding = { input: "stroke", action: "thin", axis: "x", distance: 60 };
    const thick: Binding = { input: "stroke", action: "thick", axis: "x", distance: 60 };
    tracker.down(at(0, 0), hotspot(thin, thick), 0);
    const events: GestureEvent[] = [];
    for (let x = step; x <= 600; x += step) events.push(...tracker.move(at(x, 0), x));
    const expected = Math.floor((600 - (600 % step)) / 60);
    for (const action of ["thin", "thick"]) {
      const counts = events.filter((e) => e.actionId === action).map((e) => e.dragCount);
      expect(counts).toEqual(Array.from({ length: expected }, (_, k) => k + 1));
    }
  });

  it("lets 30 pixels one way and 30 back fire nothing on a 40-pixel stroke", () => {
    const tracker = new GestureTracker();
    tracker.down(at(0, 0), hotspot({ input: "stroke", action: "s", axis: "x", distance: 40 }), 0);
    expect([...tracker.move(at(30, 0), 10), ...tracker.move(at(0, 0), 20)]).toEqual([]);
  });

  it("still taps after a short stroke that stayed within the slop", () => {
    const tracker = new GestureTracker();
    tracker.down(at(0, 0), hotspot({ input: "stroke", action: "s", axis: "x", distance: 10 }, { input: "tap", action: "t" }), 0);
    expect(fired(tracker.move(at(12, 0), 10))).toEqual([["s", 10, 1]]);
    expect(fired(tracker.up(20))).toEqual([["t", 20, 0]]);
  });

  it("emits nothing for a press without hotspot, a cancelled press or a stroke of distance 0", () => {
    const tracker = new GestureTracker();
    tracker.down(at(0, 0), null, 0);
    expect([...tracker.move(at(100, 0), 10), ...tracker.tick(5000), ...tracker.up(5000)]).toEqual([]);

    tracker.down(at(0, 0), hotspot({ input: "tap", action: "t" }), 0);
    tracker.cancel();
    expect(tracker.up(10)).toEqual([]);

    tracker.down(at(0, 0), hotspot({ input: "stroke", action: "s", axis: "x", distance: 0 }), 0);
    expect(tracker.move(at(50, 0), 10)).toEqual([]);
  });

  it("reads the hold time on its clock while down", () => {
    let now = 1000;
    const tracker = new GestureTracker(() => now);
    expect(tracker.holdMs).toBe(0);
    tracker.down(at(0, 0), null, 1000);
    now = 1250;
    expect(tracker.holdMs).toBe(250);
    expect(tracker.windowId).toBe("win_main");
  });
});
