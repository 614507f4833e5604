import { describe, expect, it } from "vitest";
import { confirmPopupOptions } from "./choices";

describe("confirmPopupOptions", () => {
  it("offers the built-in panel first and names a popup without a title by its id", () => {
    expect(confirmPopupOptions("組み込み", [{ id: "pop_ask", title: "確認" }, { id: "pop_plain" }])).toEqual([
      { label: "組み込み", value: undefined },
      { label: "ポップアップ: 確認", value: "pop_ask" },
      { label: "ポップアップ: pop_plain", value: "pop_plain" },
    ]);
  });
});
