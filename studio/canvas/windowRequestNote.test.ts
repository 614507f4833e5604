import { describe, expect, it } from "vitest";
import { windowRequestNote } from "./windowRequestNote";

describe("window request note", () => {
  it.each([
    [null, false, null, null],
    [true, false, null, "実行: 書き出したゲームは全画面になります"],
    [false, false, null, "実行: 書き出したゲームは全画面をやめてウィンドウに戻ります"],
    [null, false, "https://example.com/", "実行: 書き出したゲームは https://example.com/ を既定のブラウザで開きます（Web 版は新しいタブ）"],
    // Quitting outweighs whatever else the same frame asked for.
    [true, true, "https://example.com/", "実行: 書き出したゲームはここで終わります（Web 版はタイトルから始め直します）"],
  ] as const)("full screen %s, quit %s, url %s", (fullscreen, quit, url, note) => {
    expect(windowRequestNote(fullscreen, quit, url)).toBe(note);
  });
});
