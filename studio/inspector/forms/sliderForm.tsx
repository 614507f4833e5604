import type { Slider, WindowDoc } from "../../../engine/content/types";
import { EditOps } from "../../ops/EditOps";
import type { StudioStore } from "../../store/StudioStore";
import { rows, type FieldRow, type NumberRow } from "../fields/FieldRow";
import { childRecord, foundRecord } from "../fields/RecordRef";
import { entityOptions, jumpToEntity } from "./choices";
import { entityRow } from "./entityHead";

const KINDS = [
  { label: "パラメータ", value: "param" },
  { label: "オート速度（このウィンドウ・秒）", value: "auto" },
  { label: "音量（全体）", value: "master" },
  { label: "音量（AMB）", value: "amb" },
  { label: "音量（効果音）", value: "se" },
];

function kindOf(slider: Slider): string {
  if (slider.auto) return "auto";
  return slider.volume ?? "param";
}

export function sliderForm(store: StudioStore, window: WindowDoc, slider: Slider, index: number): FieldRow[] {
  const at = foundRecord(() => store.windowById(window.id)?.sliders?.[index]);
  const { project } = store;
  const kind = kindOf(slider);
  const num = (label: string, key: string, step: string): NumberRow => ({ control: "number", label, at, key, step, stepSize: 0.1 });
  return rows([
    { control: "section", label: "スライダー", hint: "実行時パラメータや音量を動かします。" },
    { control: "text", label: "管理名（ツリー用・画面に出ません）", at, key: "name", step: "スライダー管理名", rule: "removeEmpty" },
    { control: "text", label: "画面表示テキスト（空で文字なし）", at, key: "label", step: "スライダー表示テキスト", hint: "画面には文字といまの値を出します。" },
    { control: "picture", label: "溝（レール）の画像", at, key: "trackImage", part: "slider", step: "溝の画像", clearStep: "溝画像を外す", emptyText: "（既定の帯）" },
    { control: "picture", label: "つまみの画像", at, key: "knobImage", part: "knob", step: "つまみの画像", clearStep: "つまみ画像を外す", emptyText: "（既定の四角）", hint: "つまみは絵の大きさで描き、スライダーの枠いっぱいの溝に沿って動きます。" },
    {
      control: "select",
      label: "動かす種類",
      at,
      key: "volume",
      step: "スライダーの種類",
      options: KINDS,
      current: () => kind,
      write: (record, value) => {
        delete record.auto;
        delete record.volume;
        if (value === "auto") Object.assign(record, { auto: true, min: 0, max: 1, initial: 0.5 });
        else if (value !== "param") Object.assign(record, { volume: value, min: 0, max: 1, initial: 1 });
      },
    },
    kind === "param" &&
      ((project.params ?? []).length > 0
        ? {
            control: "select",
            label: "動かす対象",
            at,
            key: "param",
            step: "スライダーの対象",
            options: entityOptions(project.params),
            jump: jumpToEntity("param"),
            write: (record, id) => {
              const param = project.params?.find((candidate) => candidate.id === id);
              record.param = id;
              if (param) Object.assign(record, { min: param.min, max: param.max, initial: param.initial });
            },
          }
        : { control: "hint", tone: "bad", text: "先に「実行時パラメータ」を1つ作ってください。" }),
    kind === "param" && num("最小", "min", "最小"),
    kind === "param" && num("最大", "max", "最大"),
    kind === "param" && num("初期値", "initial", "初期値"),
    kind === "auto" && {
      control: "number",
      label: "初期の速さ（0=遅い / 1=速い）",
      at,
      key: "initial",
      step: "初期の速さ",
      stepSize: 0.05,
      adjust: (value) => Math.min(1, Math.max(0, value)),
      hint: "左が遅く、右が速くなります。ウィンドウの slow / fast の秒数の間で動きます。",
    },
    kind !== "param" && kind !== "auto" && { control: "hint", text: "音量スライダーは 0〜100% を動かします。範囲や対象の設定はありません。" },
    (window.views?.length ?? 0) > 0 && {
      control: "select",
      label: "表示する画角",
      at,
      key: "view",
      step: "表示する画角",
      options: [{ label: "すべての画角", value: undefined }, ...(window.views ?? []).map((view) => ({ label: view.title || view.id, value: view.id }))],
    },
    { control: "section", label: "配置（キャンバス座標）" },
    {
      control: "pair",
      label: "位置",
      fields: [
        { control: "number", label: "X", at: childRecord(at, "rect"), key: "x", step: "位置x", stepSize: 1 },
        { control: "number", label: "Y", at: childRecord(at, "rect"), key: "y", step: "位置y", stepSize: 1 },
      ],
    },
    {
      control: "pair",
      label: "大きさ",
      names: ["幅", "高"],
      fields: [
        { control: "number", label: "幅", at: childRecord(at, "rect"), key: "w", step: "幅", stepSize: 1 },
        { control: "number", label: "高", at: childRecord(at, "rect"), key: "h", step: "高さ", stepSize: 1 },
      ],
    },
    { control: "condition", label: "表示条件", at, key: "visibleWhen", step: "表示条件" },
    entityRow({ word: "スライダー", duplicate: () => EditOps.duplicatePart(store, "slider", window.id, index), remove: () => EditOps.removeSlider(store, window.id, index) }),
  ]);
}
