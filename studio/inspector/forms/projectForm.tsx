// The project's own settings.

import type { FontRecord, ProjectDoc } from "../../../engine/content/types";
import { fontPresets } from "../../../engine/runtime/textStyle";
import { EditOps } from "../../ops/EditOps";
import type { StudioStore } from "../../store/StudioStore";
import { OpCheck } from "../controls/OpCheck";
import { rows, type FieldRow, type NumberRow, type PictureRow, type SelectOption } from "../fields/FieldRow";
import { childRecord, recordOf, type RecordRef } from "../fields/RecordRef";
import { DIALOGUE_BOX_COLOURS } from "../../../engine/runtime/bubbles/dialogueBox";
import { confirmPopupOptions } from "./choices";
import { FontSample } from "./FontSample";
import { soundFileRows } from "./soundForm";

/** The trigger flag a new trial-end record names; the author replaces it with a flag of the game. */
export const TRIAL_END_FLAG = "f_trial_end";

const BUBBLE_SLOTS: [string, string][] = [
  ["角 左上", "tl"],
  ["角 右上", "tr"],
  ["角 左下", "bl"],
  ["角 右下", "br"],
  ["辺 上(可変)", "top"],
  ["辺 下(可変)", "bottom"],
  ["辺 左(可変)", "left"],
  ["辺 右(可変)", "right"],
  ["中央(可変)", "center"],
  ["でっぱり 下", "tailDown"],
  ["でっぱり 上", "tailUp"],
  ["でっぱり 左", "tailLeft"],
  ["でっぱり 右", "tailRight"],
];

const BUBBLE_NUMBERS: [label: string, key: string, shown: number, stepSize: number][] = [
  ["文字と縁のすき間X(px)", "padX", 4, 1],
  ["文字と縁のすき間Y(px)", "padY", 2, 1],
  ["文字位置ずらしX(px)", "textDX", 0, 1],
  ["文字位置ずらしY(px)", "textDY", 0, 1],
  ["最小幅(0=なし)", "minW", 0, 1],
  ["最小高(0=なし)", "minH", 0, 1],
  ["最大幅(0=無制限)", "maxW", 0, 1],
  ["最大高(0=無制限)", "maxH", 0, 1],
  ["でっぱりの大きさ倍率(1=そのまま)", "tailScale", 1, 0.1],
  ["でっぱりの付け根の重なり(px)", "tailGap", 5, 1],
];

const EMPTY_BUBBLE = () => ({ tl: "", tr: "", bl: "", br: "", top: "", bottom: "", left: "", right: "", center: "" });

function msRow(label: string, at: RecordRef, key: string, step: string, hint?: string): NumberRow {
  return { control: "number", label, at, key, step, stepSize: 50, min: 0, rule: "removeZero", hint };
}

function trialRows(project: ProjectDoc, at: RecordRef): FieldRow[] {
  const trigger = childRecord(at, "trialEndTrigger", () => ({ scene: "trial_end", flag: TRIAL_END_FLAG }));
  const flag = project.trialEndTrigger?.flag || TRIAL_END_FLAG;
  return [
    {
      control: "number",
      label: "体験版 到達を見せる時間（ms）",
      at: trigger,
      key: "delayMs",
      step: "体験版ホールド",
      stepSize: 100,
      min: 0,
      shown: 1800,
      hint: `フラグ「${flag}」が立つと、この時間だけ到達の場面を見せてから終わります。その間は入力を受け付けません（目安 800〜1000）。`,
    },
    { control: "number", label: "体験版 終了フェード（ms）", at: trigger, key: "fadeOutMs", step: "体験版フェード", stepSize: 50, min: 0, shown: 500 },
  ];
}

function bubbleRows(project: ProjectDoc, at: RecordRef): FieldRow[] {
  if (!project.serifuBubble) return [];
  const bubble = childRecord(at, "serifuBubble", EMPTY_BUBBLE);
  return [
    ...BUBBLE_SLOTS.map(([label, key]): PictureRow => ({ control: "picture", label, at: bubble, key, part: "", step: "吹き出し画像", clearStep: "吹き出し画像を外す" })),
    { control: "check", label: "固定サイズにする（文字量で伸縮しない）", at: bubble, key: "fixedSize", step: "固定サイズ", rule: "trueOrRemove" },
    ...BUBBLE_NUMBERS.map(([label, key, shown, stepSize]): NumberRow => ({ control: "number", label, at: bubble, key, step: "吹き出し数値", stepSize, shown })),
  ];
}

function characterRows(store: StudioStore, project: ProjectDoc): FieldRow[] {
  return (project.characters ?? []).flatMap((character, index): FieldRow[] => {
    const at = recordOf(character);
    return [
      {
        control: "custom",
        render: () => (
          <div class="sub-head">
            <span>話者 {index + 1}</span>
            <button
              type="button"
              class="icon remove"
              title="話者を削除"
              onClick={() => store.edit("話者を削除", () => project.characters?.splice(index, 1), "project")}
            >
              ×
            </button>
          </div>
        ),
      },
      { control: "text", label: "名前", at, key: "name", step: "話者名" },
      { control: "number", label: "文字サイズ", at, key: "size", step: "話者の文字サイズ", stepSize: 1, min: 8, shown: project.serifuSize ?? 16, rule: "removeZero" },
      { control: "colour", label: "文字色（空で既定）", at, key: "color", step: "話者の文字色", rule: "removeEmpty", shown: project.serifuColor ?? "#666666" },
      { control: "colour", label: "縁取り色（空で既定）", at, key: "stroke", step: "話者の縁取り色", rule: "removeEmpty", shown: project.serifuStroke ?? "#ffffff" },
    ];
  });
}

function fontOptions(fonts: readonly FontRecord[]): SelectOption[] {
  return [
    ...fonts.map((font) => ({ label: `${font.family}（同梱）`, value: `"${font.family}", sans-serif` })),
    ...fontPresets.map((preset) => ({ label: preset.label, value: preset.font })),
  ];
}

function fontRows(project: ProjectDoc, meta: RecordRef, fonts: readonly FontRecord[]): FieldRow[] {
  const options = fontOptions(fonts);
  const current = project.meta.font ?? fontPresets[0]!.font;
  return rows([
    { control: "section", label: "書体", hint: "プロジェクトの fonts フォルダに置いた書体は、素材の再読み込みのあとで一覧に出ます。" },
    fonts.length === 0 && { control: "hint", text: "プロジェクトの書体はまだありません。" },
    {
      control: "select",
      label: "選ぶ",
      at: meta,
      key: "font",
      step: "書体",
      // "（自由に書く）" changes nothing: it is what the list shows for a font typed below.
      options: [{ label: "（自由に書く）", value: current }, ...options].filter((_, index) => index > 0 || !options.some((other) => other.value === current)),
      shown: fontPresets[0]!.font,
    },
    { control: "text", label: "font-family", at: meta, key: "font", step: "書体", rule: "trimRemoveEmpty", mono: true },
    { control: "custom", render: () => <FontSample font={current} /> },
  ]);
}

function audioRows(store: StudioStore, project: ProjectDoc): FieldRow[] {
  return (project.audio ?? []).flatMap((sound): FieldRow[] => {
    const at = recordOf(sound);
    return [
      {
        control: "custom",
        render: () => (
          <div class="sub-head">
            <span class="mono">{sound.id}</span>
            <button type="button" class="icon remove" title="音源を削除" onClick={() => EditOps.removeAudio(store, sound.id)}>
              ×
            </button>
          </div>
        ),
      },
      ...soundFileRows(at),
      { control: "number", label: "音量", at, key: "volume", step: "音量", stepSize: 0.05, min: 0, max: 4, shown: 1 },
    ];
  });
}

function gaugeInSceneRows(store: StudioStore, project: ProjectDoc): FieldRow[] {
  const enabled = store.scene?.enabledGauges ?? [];
  return [
    { control: "section", label: "シーンで使うゲージ", hint: "チェックを外したゲージは、このシーンでは表示も更新もされません。" },
    ...project.gauges.map(
      (gauge): FieldRow => ({
        control: "custom",
        render: () => <OpCheck label={gauge.label || gauge.id} checked={enabled.includes(gauge.id)} run={() => EditOps.toggleGaugeInScene(store, gauge.id)} />,
      }),
    ),
  ];
}

function difficultyRows(project: ProjectDoc): FieldRow[] {
  return [
    { control: "section", label: "難易度" },
    ...project.difficulties.flatMap((difficulty): FieldRow[] => {
      const scale = childRecord(recordOf(difficulty), "gainScale");
      return [
        { control: "custom", render: () => <div class="sub-head">{difficulty.label || difficulty.id}</div> },
        ...project.gauges.map(
          (gauge): NumberRow => ({ control: "number", label: `　${gauge.label || gauge.id} 増加`, at: scale, key: gauge.id, step: `${difficulty.label || difficulty.id} 倍率`, stepSize: 0.1, shown: 1 }),
        ),
      ];
    }),
  ];
}

/** Without bubble pictures the lines are drawn in the built-in box, whose colours follow the project's theme. */
function dialogueBoxRows(project: ProjectDoc, at: RecordRef): FieldRow[] {
  if (project.serifuBubble) return [];
  const box = childRecord(at, "dialogueBox");
  return [
    { control: "hint", text: "枠絵がないあいだは、画面下の組み込みの会話枠に話者名とセリフを出します。" },
    { control: "colour", label: "会話枠の地の色", at: box, key: "fill", step: "会話枠の地の色", rule: "removeEmpty", shown: DIALOGUE_BOX_COLOURS.fill },
    { control: "colour", label: "会話枠の縁と名札の色", at: box, key: "border", step: "会話枠の縁の色", rule: "removeEmpty", shown: DIALOGUE_BOX_COLOURS.border },
    { control: "colour", label: "会話枠の文字色", at: box, key: "text", step: "会話枠の文字色", rule: "removeEmpty", shown: DIALOGUE_BOX_COLOURS.text },
  ];
}

export function projectForm(store: StudioStore, fonts: readonly FontRecord[]): FieldRow[] {
  const project = store.project;
  const at = recordOf(project);
  const meta = recordOf(project.meta);
  const ui = childRecord(at, "ui", () => ({ dialogs: [] }));
  const popups = (project.ui?.windows ?? []).filter((window) => window.popup);
  const seIds = (project.audio ?? []).filter((sound) => sound.category === "se").map((sound) => sound.id);
  return rows([
    { control: "section", label: "プロジェクト" },
    { control: "text", label: "作品名", at: meta, key: "title", step: "作品名" },
    { control: "text", label: "書き出すゲームのファイル名", at: meta, key: "exeName", step: "書き出し名", rule: "trimRemoveEmpty" },
    {
      control: "check",
      label: "体験版モード",
      at,
      key: "trialMode",
      step: "体験版モード",
      rule: "trueOrRemove",
      hint: "オンのまま書き出すと体験版になります。遊んでいる間はフラグ f_trial が立ちます。製品版を書き出す前にオフに戻してください。",
    },
    ...(project.trialMode ? trialRows(project, at) : []),
    {
      control: "pair",
      label: "画面の大きさ",
      names: ["幅", "高"],
      fields: [
        { control: "number", label: "幅", at: meta, key: "virtualWidth", step: "仮想幅", stepSize: 1 },
        { control: "number", label: "高", at: meta, key: "virtualHeight", step: "仮想高", stepSize: 1 },
      ],
    },
    msRow("画面遷移フェード（既定・ms）", at, "transitionMs", "画面遷移フェード", "すべてのシーンの既定です。シーンごとに上書きできます。0 でフェードなし。"),
    msRow("ポップアップのフェード（ms）", at, "popupFadeMs", "ポップアップのフェード"),
    msRow(
      "クリックの『間』（ms）",
      at,
      "reactionDelayMs",
      "クリックの間",
      "クリックのあと、差分の切り替え・セリフ・表示フラグをこの時間だけ遅らせます。効果音とゲージはすぐ動き、オート連打は遅れません。",
    ),
    { control: "section", label: "セリフ枠（吹き出しの画像・サイズ）" },
    { control: "check", label: "暗転中は吹き出しを出さず文字だけにする", at, key: "serifuPlainOverBlack", step: "暗転中は文字だけ", rule: "trueOrRemove" },
    {
      control: "check",
      label: "吹き出しの枠絵を用意する（全シーン共通）",
      at,
      key: "serifuBubble",
      step: "吹き出し",
      write: (record, on) => {
        if (!on) delete record.serifuBubble;
        else record.serifuBubble ??= EMPTY_BUBBLE();
      },
    },
    ...bubbleRows(project, at),
    ...dialogueBoxRows(project, at),
    {
      control: "section",
      label: "登場人物（話者）",
      action: {
        label: "＋",
        title: "話者を追加",
        run: () => store.edit("話者を追加", () => (project.characters ??= []).push({ name: "新しい話者" }), "project"),
      },
    },
    ...characterRows(store, project),
    { control: "section", label: "確認（○○しますか？）の出し方" },
    {
      control: "select",
      label: "確認の出し方",
      at: ui,
      key: "confirmPopup",
      step: "確認の出し方",
      options: confirmPopupOptions("組み込みの確認パネル（既定）", popups),
      jump: (value) => (typeof value === "string" && value !== "" ? { kind: "window", windowId: value } : undefined),
    },
    {
      control: "custom",
      render: () => (
        <button type="button" class="site-row list-row" onClick={() => store.setSelection({ kind: "confirm" })}>
          <span>確認ポップアップの見た目を開く</span>
          <span class="arrow">→</span>
        </button>
      ),
    },
    { control: "section", label: "共通UIを隠すシーン" },
    ...store.scenes.map(
      (scene): FieldRow => ({ control: "check", label: scene.title || scene.id, at: recordOf(scene), key: "hideCommonUi", step: "共通UIの表示", rule: "trueOrRemove", scope: "all" }),
    ),
    { control: "select", label: "UIクリック音", at, key: "uiClickSe", step: "UIクリック音", options: [{ label: "（なし）", value: undefined }, ...seIds.map((id) => ({ label: id, value: id }))] },
    { control: "picture", label: "ボタン画像（既定）", at, key: "buttonImage", part: "button", step: "ボタン画像", clearStep: "ボタン画像を外す", emptyText: "（自動描画）" },
    {
      control: "select",
      label: "セリフの行揃え",
      at,
      key: "serifuAlign",
      step: "セリフの行揃え",
      options: [
        { label: "左", value: undefined },
        { label: "中央", value: "center" },
        { label: "右", value: "right" },
      ],
    },
    ...fontRows(project, meta, fonts),
    { control: "section", label: "音源", action: { label: "＋", title: "音源を追加", run: () => EditOps.addAudio(store) } },
    ...audioRows(store, project),
    ...gaugeInSceneRows(store, project),
    ...difficultyRows(project),
  ]);
}
