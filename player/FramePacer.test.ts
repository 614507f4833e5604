import { describe, expect, it } from "vitest";
import { FramePacer, STILL_FRAMES } from "./FramePacer";

describe("FramePacer", () => {
  it("slows down only after a run of still frames and speeds up on the first drawn frame or a wake", () => {
    const pacer = new FramePacer();
    const still = (count: number) => Array.from({ length: count }, () => pacer.afterFrame(false));
    expect(still(STILL_FRAMES - 1).every((pace) => pace === "next")).toBe(true);
    expect(pacer.afterFrame(false)).toBe("later");
    expect(pacer.afterFrame(false)).toBe("later");
    expect(pacer.afterFrame(true)).toBe("next");
    still(STILL_FRAMES + 5);
    pacer.wake();
    expect(pacer.afterFrame(false)).toBe("next");
    // A drawn frame in the middle of a still run starts the count again.
    still(STILL_FRAMES - 1);
    pacer.afterFrame(true);
    expect(still(STILL_FRAMES - 1).at(-1)).toBe("next");
  });
});
