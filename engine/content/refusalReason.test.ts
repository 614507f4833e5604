import { describe, expect, it } from "vitest";
import { refusalReason } from "./refusalReason";

describe("refusalReason", () => {
  it.each([
    ["the host's reason", 404, "text/plain; charset=utf-8", "ゲームのデータ（gamedata.pak）が壊れているか、別の版のものです\n", ": ゲームのデータ（gamedata.pak）が壊れているか、別の版のものです"],
    ["a refused path", 403, "text/plain; charset=utf-8", "プロジェクトフォルダの外は扱えません: ../x", ": プロジェクトフォルダの外は扱えません: ../x"],
    ["an empty reason", 404, "text/plain; charset=utf-8", "", " (404)"],
    ["a web server's error page", 404, "text/html", "<h1>Not Found</h1>", " (404)"],
  ])("%s", async (_, status, type, body, reason) => {
    expect(await refusalReason(new Response(body, { status, headers: { "Content-Type": type } }))).toBe(reason);
  });
});
