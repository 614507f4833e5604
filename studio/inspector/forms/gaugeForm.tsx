import type { Gauge } from "../../../engine/content/types";
import { defaultGaugeRect } from "../../../engine/runtime/layout/gaugeRects";
import { EditOps } from "../../ops/EditOps";
import type { StudioStore } from "../../store/StudioStore";
import { RectEditor } from "../controls/RectEditor";
import { rows, type FieldRow, type PictureRow } from "../fields/FieldRow";
import { childRecord, recordOf, type RecordRef } from "../fields/RecordRef";
import { entityRow, idRow, usedByRow } from "./entityHead";
import { ThresholdEffects } from "./ThresholdEffects";

const HAND_WORDS: Record<string, string> = { none: "離している", resting: "置いている" };

/** "50, x, 100" → [50, 100]; "50,,100" → [50, 0, 100]. */
export function levelNeeds(text: string): number[] {
  return text
    .split(",")
    .map((piece) => piece.trim())
    .map((piece) => (piece === "" ? 0 : Number(piece)))
    .filter(Number.isFinite);
}

function pictureSlot(at: RecordRef, label: string, key: string): PictureRow {
  return { control: "picture", label, at, key, part: "gauge", step: "ゲージ画像", clearStep: `${label}を外す` };
}

function placementRows(store: StudioStore, gauge: Gauge, at: RecordRef): FieldRow[] {
  const head: FieldRow = { control: "section", label: "置き場所" };
  const { meta } = store.project;
  if (!gauge.rect) {
    return [
      head,
      { control: "hint", text: "いまは画面右下の既定の並びに置かれています。" },
      {
        control: "custom",
        render: () => (
          <button
            type="button"
            onClick={() =>
              store.edit(
                "ゲージの置き場所",
                () => (gauge.rect = store.scene ? defaultGaugeRect(store.project, store.scene, gauge.id) : { x: 1330, y: 756, w: 566, h: 24 }),
                "project",
              )
            }
          >
            場所を自分で決める
          </button>
        ),
      },
    ];
  }
  return [
    head,
    { control: "custom", render: () => <RectEditor rect={childRecord(at, "rect")} placement={at} parent={{ w: meta.virtualWidth, h: meta.virtualHeight }} stepSize={1} fixedSize /> },
    { control: "hint", text: "画面のどこを原点にして x/y を測るかです。" },
    {
      control: "custom",
      render: () => (
        <button
          type="button"
          onClick={() =>
            store.edit(
              "既定の並びに戻す",
              () => {
                delete gauge.rect;
                delete gauge.anchor;
                delete gauge.pivot;
                delete gauge.stretch;
              },
              "project",
            )
          }
        >
          既定の並びに戻す
        </button>
      ),
    },
  ];
}

function decayRows(store: StudioStore, gauge: Gauge): FieldRow[] {
  const head: FieldRow = { control: "section", label: "自動減衰（毎秒）" };
  if (!gauge.decay) {
    return [
      head,
      {
        control: "custom",
        render: () => (
          <div class="inline-line">
            <span class="dim">減衰しない</span>
            <button
              type="button"
              onClick={() =>
                store.edit(
                  "自動減衰を付ける",
                  () =>
                    (gauge.decay = [
                      { whenHand: "none", perSecond: -10 },
                      { whenHand: "resting", perSecond: -2 },
                      { whenHand: "active", perSecond: 0 },
                    ]),
                  "project",
                )
              }
            >
              減衰を付ける
            </button>
          </div>
        ),
      },
    ];
  }
  return [
    head,
    ...gauge.decay.map(
      (entry): FieldRow => ({ control: "number", label: HAND_WORDS[entry.whenHand] ?? "動かしている", at: recordOf(entry), key: "perSecond", step: "減衰速度", stepSize: 0.5 }),
    ),
    { control: "hint", text: "マイナスで減っていきます。" },
    {
      control: "custom",
      render: () => (
        <button type="button" onClick={() => store.edit("自動減衰を外す", () => delete gauge.decay, "project")}>
          減衰を外す
        </button>
      ),
    },
  ];
}

function thresholdRows(store: StudioStore, gauge: Gauge): FieldRow[] {
  return (gauge.thresholds ?? []).flatMap((threshold, index): FieldRow[] => {
    const at = recordOf(threshold);
    return [
      {
        control: "custom",
        render: () => (
          <div class="sub-head">
            <span>しきい値 {index + 1}</span>
            <button type="button" onClick={() => EditOps.addThresholdEffect(store, gauge.id, index)}>
              ＋ 効果を足す
            </button>
            <button type="button" class="icon remove" title="しきい値を削除" onClick={() => EditOps.removeThreshold(store, gauge.id, index)}>
              ×
            </button>
          </div>
        ),
      },
      // Typing does not re-sort the list: the row would jump away from the caret.
      { control: "number", label: "値", at, key: "at", step: "しきい値", write: (record, value) => (record.at = Number.isFinite(Number(value)) ? Number(value) : 0) },
      {
        control: "select",
        label: "向き",
        at,
        key: "direction",
        step: "交差の向き",
        shown: "up",
        options: [
          { label: "増えて超えた", value: "up" },
          { label: "減って下回った", value: "down" },
        ],
      },
      {
        control: "select",
        label: "繰り返し",
        at,
        key: "once",
        step: "繰り返しの有無",
        options: [
          { label: "一度きり", value: undefined },
          { label: "繰り返す", value: false },
        ],
      },
      { control: "text", label: "説明", at, key: "label", step: "しきい値の説明" },
      { control: "custom", render: () => <ThresholdEffects store={store} gauge={gauge} index={index} /> },
    ];
  });
}

export function gaugeForm(store: StudioStore, gauge: Gauge): FieldRow[] {
  const { project } = store;
  const at = recordOf(gauge);
  const mode = gauge.levelMode;
  return rows([
    { control: "section", label: "ゲージ" },
    idRow("gauge", gauge.id),
    { control: "text", label: "表示名", at, key: "label", step: "ゲージ名" },
    { control: "number", label: "最小", at, key: "min", step: "ゲージ最小" },
    { control: "number", label: "最大", at, key: "max", step: "ゲージ最大" },
    { control: "number", label: "初期値", at, key: "initial", step: "ゲージ初期値" },
    { control: "text", label: "色（画像が無いときの帯）", at, key: "color", step: "ゲージ色", shown: "#46bdc6", mono: true },
    { control: "section", label: "レベルの上げ方" },
    {
      control: "select",
      label: "方式",
      at,
      key: "levelMode",
      step: "ゲージの方式",
      options: [
        { label: "累積（0〜最大まで貯める・しきい値で昇格）", value: undefined },
        { label: "レベル毎リセット（満タンで+1して0に戻す）", value: "perLevel" },
        { label: "累計（貯め続け・levelNeedsの境界でLv+1・仕切り線）", value: "cumulative" },
      ],
      hint: mode === undefined ? "レベルは下のしきい値で上げます。" : undefined,
    },
    mode !== undefined && {
      control: "select",
      label: "上げるレベル（ステート）",
      at,
      key: "levelState",
      step: "レベルのステート",
      options: [
        { label: "（選んでください）", value: undefined },
        ...project.states.filter((state) => (state.type ?? "stage") === "stage").map((state) => ({ label: state.label || state.id, value: state.id })),
      ],
    },
    mode !== undefined && {
      control: "text",
      label: "レベル別 必要exp（カンマ区切り・Lv0→1, 1→2, …）",
      at,
      key: "levelNeeds",
      step: "レベル別必要exp",
      display: (value) => (Array.isArray(value) ? value.join(",") : ""),
      write: (record, text) => {
        const needs = levelNeeds(String(text));
        if (needs.length === 0) delete record.levelNeeds;
        else record.levelNeeds = needs;
      },
      hint: "例: 50,50,100,100,150,150,200,200,250",
    },
    mode === "cumulative" && {
      control: "select",
      label: "レベルの見せ方",
      at,
      key: "levelEvenWidth",
      step: "レベルの見せ方",
      options: [
        { label: "値に比例（仕切りは境界の割合位置）", value: undefined },
        { label: "各レベル等幅（短いレベルも同じ幅・仕切りは等間隔）", value: true },
      ],
    },
    mode === "cumulative" && pictureSlot(at, "レベル仕切り線（任意）", "dividerImage"),
    { control: "section", label: "見た目（画像）", hint: "奥から下地・増加分・枠の順に重ねます。増加分は値に合わせて左から見え、伸びずに切り取られます。どれもゲージの四角いっぱいに描きます。" },
    pictureSlot(at, "下地（空のときの地）", "baseImage"),
    pictureSlot(at, "増加分（増えると現れる）", "fillImage"),
    pictureSlot(at, "枠（いちばん手前）", "frameImage"),
    ...placementRows(store, gauge, at),
    ...decayRows(store, gauge),
    { control: "section", label: "しきい値", hint: "値がこの線を越えた瞬間に一度だけ効果を実行します。", action: { label: "＋", title: "しきい値を追加", run: () => EditOps.addThreshold(store, gauge.id) } },
    ...thresholdRows(store, gauge),
    { control: "section", label: "表示条件" },
    { control: "condition", label: "このゲージを表示する条件", at, key: "visibleWhen", step: "ゲージの表示条件", hint: "条件が成り立つ間だけ表示します。表示していなくても値は増えます。空なら常に表示。" },
    usedByRow("gauge", gauge.id),
    entityRow({
      word: "ゲージ",
      refCount: EditOps.refCount(store, "gauge", gauge.id),
      duplicate: () => EditOps.duplicateInList(store, "gauge", gauge.id),
      remove: () => EditOps.removeGauge(store, gauge.id),
    }),
  ]);
}
