import { afterEach, describe, expect, it, vi } from "vitest";
import type { PokiraBridge } from "./shell";
import * as shell from "./shell";

afterEach(() => vi.unstubAllGlobals());

describe("outside the desktop shell", () => {
  it("reports no desktop, rejects commands and ignores listeners", async () => {
    expect(shell.isDesktop()).toBe(false);
    await expect(shell.invoke("project_root")).rejects.toThrow(new Error("デスクトップ版でのみ使えます（ページのみのモード）"));
    await expect(shell.closeWindow()).rejects.toThrow("デスクトップ版でのみ使えます（ページのみのモード）");
    const unsubscribe = shell.listen("export:progress", () => {});
    expect(unsubscribe).not.toThrow();
  });
});

describe("inside the desktop shell", () => {
  function installBridge(result: (cmd: string, args: Record<string, unknown>) => Promise<unknown>) {
    const calls: [string, Record<string, unknown>][] = [];
    const handlers = new Map<string, (payload: unknown) => void>();
    const bridge: PokiraBridge = {
      invoke: (cmd, args) => {
        calls.push([cmd, args]);
        return result(cmd, args);
      },
      listen: (event, handler) => {
        handlers.set(event, handler);
        return () => handlers.delete(event);
      },
      schemeBase: (scheme) => `${scheme}://app/`,
    };
    vi.stubGlobal("__pokira", bridge);
    return { calls, handlers };
  }

  it("passes commands and their arguments through and returns the result", async () => {
    const { calls } = installBridge(async () => "/home/user/game");
    expect(shell.isDesktop()).toBe(true);
    expect(await shell.invoke<string>("project_root")).toBe("/home/user/game");
    await shell.invoke("save_project_file", { relPath: "project.json", contents: "{}\n" });
    expect(calls).toEqual([
      ["project_root", {}],
      ["save_project_file", { relPath: "project.json", contents: "{}\n" }],
    ]);
  });

  it("rejects with an Error carrying the host's text, also when the host rejects with a bare text", async () => {
    installBridge(async (cmd) => Promise.reject(cmd === "a" ? new Error("保存できませんでした") : "権限がありません"));
    await expect(shell.invoke("a")).rejects.toThrow(new Error("保存できませんでした"));
    const bare = await shell.invoke("b").catch((error: unknown) => error);
    expect(bare).toBeInstanceOf(Error);
    expect((bare as Error).message).toBe("権限がありません");
  });

  it("maps window operations to their commands", async () => {
    const { calls } = installBridge(async () => null);
    await shell.setFullscreen(true);
    await shell.setWindowSize(1280, 720);
    await shell.centerWindow();
    await shell.setResizable(false);
    await shell.closeWindow();
    expect(calls).toEqual([
      ["window_set_fullscreen", { on: true }],
      ["window_set_size", { width: 1280, height: 720 }],
      ["window_center", {}],
      ["window_set_resizable", { on: false }],
      ["window_close", {}],
    ]);
  });

  it("registers and removes listeners through the bridge", () => {
    const { handlers } = installBridge(async () => null);
    const seen: unknown[] = [];
    const unsubscribe = shell.listen("export:progress", (payload) => seen.push(payload));
    handlers.get("export:progress")!({ step: 1 });
    unsubscribe();
    expect(seen).toEqual([{ step: 1 }]);
    expect(handlers.has("export:progress")).toBe(false);
  });

  it("builds scheme URLs from the base without doubling the slash", () => {
    installBridge(async () => null);
    expect(shell.schemeUrl("gamedata")).toBe("gamedata://app/");
    expect(shell.schemeUrl("gamedata", "/assets/kiln/bg.png")).toBe("gamedata://app/assets/kiln/bg.png");
    expect(shell.schemeUrl("webui", "studio.html")).toBe("webui://app/studio.html");
  });
});
