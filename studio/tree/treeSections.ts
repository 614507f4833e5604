import type { Selection } from "../store/Selection";

export type SectionKey = "prj" | "scn" | "gau" | "stt" | "flg" | "prm" | "set" | "dif" | "aud" | "rec" | "win" | "cmd" | "act" | "rct" | "dlg" | "ui";

export const SECTION_TITLES: Record<SectionKey, string> = {
  prj: "プロジェクト",
  scn: "シーン",
  gau: "ゲージ",
  stt: "ステート",
  flg: "フラグ",
  prm: "実行時パラメータ",
  set: "設定値",
  dif: "難易度",
  aud: "音源",
  rec: "記録（テストプレイ）",
  win: "ウィンドウ",
  cmd: "コマンド",
  act: "アクション",
  rct: "リアクション",
  dlg: "会話",
  ui: "共通UI",
};

export const SECTION_ORDER = Object.keys(SECTION_TITLES) as SectionKey[];
export const PROJECT_SECTIONS: readonly SectionKey[] = ["prj", "scn", "gau", "stt", "flg", "prm", "set", "dif", "aud", "rec", "ui"];

/** Folded when nothing was stored yet: the sections an author rarely opens first. */
export const FOLDED_BY_DEFAULT: readonly SectionKey[] = ["prm", "set", "dif", "aud", "ui"];

export interface TreeTab {
  id: string;
  label: string;
  note: string;
  sections: readonly SectionKey[];
}

export const TREE_TABS: readonly TreeTab[] = [
  { id: "basic", label: "基本", note: "作品の枠を決めます。名前・画面の大きさ・書体・難易度・共通UI。", sections: ["prj", "dif", "aud", "rec", "ui"] },
  { id: "screen", label: "画面", note: "ウィンドウを置き、絵を重ね、触れる所を決めます。プレビューで直接動かせます。", sections: ["scn", "win"] },
  { id: "data", label: "状態", note: "何を数えるか、何段階で持つかを決めます。条件式から参照できます。", sections: ["gau", "stt", "flg", "prm", "set"] },
  { id: "react", label: "反応", note: "触れたら何が起きるかを決めます。判定はここのアクションを指しています。", sections: ["act", "rct", "cmd"] },
];

export function tabOf(section: SectionKey): TreeTab | undefined {
  return TREE_TABS.find((tab) => tab.sections.includes(section));
}

/** Shown under the current tab, or under every tab when it belongs to none. */
export function sectionShown(section: SectionKey, tabId: string): boolean {
  const tab = tabOf(section);
  return tab === undefined || tab.id === tabId;
}

/** The section a selection lives in; `common` tells whether its window is a common one. */
export function sectionOf(selection: Selection, common: boolean): SectionKey {
  switch (selection.kind) {
    case "project":
      return "prj";
    case "scene":
      return "scn";
    case "gauge":
      return "gau";
    case "state":
      return "stt";
    case "flag":
      return "flg";
    case "param":
      return "prm";
    case "setting":
      return "set";
    case "difficulty":
      return "dif";
    case "audio":
      return "aud";
    case "window":
    case "view":
    case "layer":
    case "group":
    case "hotspot":
    case "button":
    case "slider":
      return common ? "ui" : "win";
    case "command":
      return "cmd";
    case "action":
      return "act";
    case "reaction":
      return "rct";
    case "dialogue":
      return "dlg";
    case "ui":
    case "dialog":
    case "confirm":
      return "ui";
  }
}
