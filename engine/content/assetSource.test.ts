import { afterEach, describe, expect, it, vi } from "vitest";
import type { PokiraBridge } from "../shell/shell";
import { assetSource, detectAssetSource, resolveAssetUrl } from "./assetSource";

function fakeBridge(answer: () => Promise<unknown>, base = "gamedata://app/"): PokiraBridge {
  return { invoke: answer, listen: () => () => {}, schemeBase: () => base };
}

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe("detectAssetSource", () => {
  it("uses the page's own folder outside the desktop shell", async () => {
    expect(await detectAssetSource()).toBe("embedded");
    expect(resolveAssetUrl("scenes/title.json")).toBe("scenes/title.json");
  });

  it("goes below the game-data scheme when the host has an external root", async () => {
    vi.stubGlobal("__pokira", fakeBridge(async () => "/games/pottery/gamedata", "gamedata://app"));
    expect(await detectAssetSource()).toBe("external");
    expect(assetSource()).toBe("external");
    expect(resolveAssetUrl("assets/kiln/bg.png")).toBe("gamedata://app/assets/kiln/bg.png");
  });

  it("stays embedded when the host has no external root", async () => {
    vi.stubGlobal("__pokira", fakeBridge(async () => null));
    expect(await detectAssetSource()).toBe("embedded");
    expect(resolveAssetUrl("project.json")).toBe("project.json");
  });

  it("falls back to embedded with a warning when the command fails", async () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    const failure = new Error("unknown command");
    vi.stubGlobal("__pokira", fakeBridge(async () => Promise.reject(failure)));
    expect(await detectAssetSource()).toBe("embedded");
    expect(warn).toHaveBeenCalledWith("外部素材の判定に失敗したため同梱分を使います:", failure);
  });
});
