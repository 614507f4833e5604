/**
 * What the exported game would do with the window requests its actions made, for the preview's status
 * line: the preview itself never leaves the editor's window, closes it or opens a browser.
 */
export function windowRequestNote(fullscreen: boolean | null, quit: boolean, url: string | null): string | null {
  if (quit) return "実行: 書き出したゲームはここで終わります（Web 版はタイトルから始め直します）";
  if (url !== null) return `実行: 書き出したゲームは ${url} を既定のブラウザで開きます（Web 版は新しいタブ）`;
  if (fullscreen === true) return "実行: 書き出したゲームは全画面になります";
  if (fullscreen === false) return "実行: 書き出したゲームは全画面をやめてウィンドウに戻ります";
  return null;
}
