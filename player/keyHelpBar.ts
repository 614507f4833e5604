import { escapeHtml } from "./hudContent";

const KEYS: readonly [key: string, label: string][] = [
  ["R", "手のリセット"],
  ["V", "当たり判定表示"],
  ["1-6", "ゲージ送り"],
  ["N", "最初から"],
  ["C", "色調整"],
  ["A", "配置調整"],
  ["T", "自己テスト"],
  ["H", "HUD"],
  ["B", "ベンチ"],
];

/** The bar of check-build keys along the bottom, shown and hidden with the HUD. */
export function createKeyHelpBar(parent: HTMLElement): HTMLDivElement {
  const bar = document.createElement("div");
  bar.className = "keys";
  bar.hidden = true;
  const entries = [`<b>クリック / 長押し / ドラッグ</b> シーンごとの操作`, ...KEYS.map(([key, label]) => `<b>${escapeHtml(key)}</b> ${escapeHtml(label)}`)];
  bar.innerHTML = entries.join("\u3000");
  parent.append(bar);
  return bar;
}
