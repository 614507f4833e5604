// The speech-bubble frames of a scene, and the random one-liners a frame may show.

import type { PassingRemarks, SceneDoc, SpeechFrame } from "../../../engine/content/types";
import type { StudioStore } from "../../store/StudioStore";
import { OpCheck } from "../controls/OpCheck";
import type { FieldRow, SelectOption } from "../fields/FieldRow";
import { childRecord, foundRecord, type RecordRef } from "../fields/RecordRef";

const TAILS: SelectOption[] = [
  { label: "下", value: "down" },
  { label: "上", value: "up" },
  { label: "左", value: "left" },
  { label: "右", value: "right" },
];

const clampUnit = (value: number) => Math.min(1, Math.max(0, value));

function head(label: string, remove: () => void, title: string): FieldRow {
  return {
    control: "custom",
    render: () => (
      <div class="sub-head">
        <span>{label}</span>
        <button type="button" class="icon remove" title={title} onClick={remove}>
          ×
        </button>
      </div>
    ),
  };
}

function placementRows(scene: SceneDoc, at: RecordRef, prefix: string, steps: string[], fallback?: { tail?: string; tailPos?: number }): FieldRow[] {
  return [
    {
      control: "select",
      label: prefix ? "暗転時の位置基準" : "位置の基準",
      at,
      key: "window",
      step: steps[0]!,
      options: [{ label: "キャンバス（1600×900）", value: undefined }, ...scene.windows.map((window) => ({ label: `ウィンドウ: ${window.title || window.id}`, value: window.id }))],
    },
    { control: "number", label: `${prefix}位置X`, at, key: "x", step: steps[1]!, shown: 0 },
    { control: "number", label: `${prefix}位置Y`, at, key: "y", step: steps[2]!, shown: 0 },
    { control: "select", label: `${prefix}でっぱり向き`, at, key: "tail", step: steps[3]!, options: TAILS, shown: fallback?.tail ?? "down" },
    { control: "number", label: `${prefix}でっぱり位置(0〜1)`, at, key: "tailPos", step: steps[4]!, stepSize: 0.05, shown: fallback?.tailPos ?? 0.5, adjust: clampUnit },
  ];
}

function vaporRows(store: StudioStore, scene: SceneDoc, vapor: PassingRemarks, at: RecordRef): FieldRow[] {
  const { project } = store;
  const edit = (step: string, change: (record: Record<string, unknown>) => void) => store.edit(step, () => change(at.take()));
  const dialogues = scene.dialogues.map((dialogue) => ({
    label: `${dialogue.id}${dialogue.label ? `（${dialogue.label}）` : ""}${dialogue.lines[0]?.text ? `：${dialogue.lines[0].text}` : ""}`,
    value: dialogue.id,
  }));
  const rows: FieldRow[] = [
    {
      control: "select",
      label: "いつ抽選するか",
      at,
      key: "trigger",
      step: "抽選タイミング",
      options: [
        { label: "クリックとストローク両方", value: undefined },
        { label: "クリック（おさわり）時", value: "click" },
        { label: "ストローク（オート）1回ごと", value: "stroke" },
      ],
    },
    { control: "number", label: "文字サイズ", at, key: "size", step: "文字サイズ", shown: 20, rule: "removeZero" },
    { control: "colour", label: "文字色", at, key: "color", step: "文字色", shown: "#ffffff", rule: "removeEmpty" },
    { control: "check", label: "縁取りを付ける", at, key: "stroke", step: "縁取り", rule: "falseOrRemove", shown: true },
    ...(vapor.stroke === false ? [] : [{ control: "colour", label: "縁取り色", at, key: "strokeColor", step: "縁取り色", shown: "#000000", rule: "removeEmpty" } as FieldRow]),
    { control: "number", label: "連続抑制(ms)", at, key: "cooldownMs", step: "連続抑制", stepSize: 100, shown: 1000 },
    { control: "number", label: "表示時間(ms)", at, key: "holdMs", step: "表示時間", stepSize: 100, shown: 5000 },
    {
      control: "section",
      label: "抽選プール",
      hint: "条件を満たす最初のプールを使います。",
      action: { label: "＋", title: "プール追加", run: () => edit("プール追加", (record) => ((record.pools as unknown[] | undefined) ?? (record.pools = [])) && (record.pools as unknown[]).push({ range: 8, lines: [] })) },
    },
  ];
  (vapor.pools ?? []).forEach((pool, poolIndex) => {
    const poolAt = foundRecord(() => (at.get() as PassingRemarks | undefined)?.pools?.[poolIndex]);
    const lines = pool.lines ?? [];
    const range = pool.range ?? 8;
    rows.push(
      head(`プール ${poolIndex + 1}（本数 ${lines.length}）`, () => edit("プール削除", (record) => (record.pools as unknown[]).splice(poolIndex, 1)), "プール削除"),
      { control: "hint", text: `Random(0〜${range})。本数${lines.length}より大きいと「何も出ない」確率＝${Math.max(0, range - lines.length)}/${range}` },
      { control: "number", label: "乱数の幅N", at: poolAt, key: "range", step: "乱数の幅", adjust: (value) => Math.max(1, value) },
      { control: "condition", label: "このプールを使う条件", at: poolAt, key: "when", step: "プール条件" },
      {
        control: "section",
        label: "セリフ",
        action: { label: "＋", title: "セリフ追加", run: () => store.edit("セリフ追加", () => ((poolAt.take().lines ??= []) as unknown[]).push({ serifu: scene.dialogues[0]?.id ?? "" })) },
      },
    );
    lines.forEach((_, lineIndex) => {
      const lineAt = foundRecord(() => (poolAt.get()?.lines as unknown[] | undefined)?.[lineIndex] as object | undefined);
      rows.push(
        head(`セリフ ${lineIndex + 1}`, () => store.edit("セリフ削除", () => (poolAt.take().lines as unknown[]).splice(lineIndex, 1)), "セリフ削除"),
        {
          control: "select",
          label: "",
          at: lineAt,
          key: "serifu",
          step: "セリフ選択",
          options: dialogues,
          write: (record, value) => {
            record.serifu = value;
            delete record.text;
          },
        },
        { control: "number", label: "表情差分(任意,-1なし)", at: lineAt, key: "face", step: "表情", shown: -1, write: (record, value) => (Number(value) >= 0 ? (record.face = Number(value)) : delete record.face) },
        { control: "condition", label: "この行を出せる条件(任意)", at: lineAt, key: "when", step: "行条件" },
      );
    });
    rows.push({
      control: "section",
      label: "表情差分の抽選（部位ごとに独立）",
      action: { label: "＋", title: "部位追加", run: () => store.edit("部位追加", () => ((poolAt.take().faceParts ??= []) as unknown[]).push({ state: project.states[0]?.id ?? "", options: [] })) },
    });
    if (!pool.faceParts?.length) rows.push({ control: "hint", text: "部位がなければ、表情は変えません。" });
    (pool.faceParts ?? []).forEach((part, partIndex) => {
      const partAt = foundRecord(() => (poolAt.get()?.faceParts as unknown[] | undefined)?.[partIndex] as object | undefined);
      const stages = project.states.find((state) => state.id === part.state)?.stages ?? [];
      rows.push(
        head(`部位 ${partIndex + 1}`, () => store.edit("部位削除", () => {
          const record = poolAt.take();
          (record.faceParts as unknown[]).splice(partIndex, 1);
          if ((record.faceParts as unknown[]).length === 0) delete record.faceParts;
        }), "部位削除"),
        {
          control: "select",
          label: "",
          at: partAt,
          key: "state",
          step: "部位の対象",
          options: project.states.map((state) => ({ label: state.label || state.id, value: state.id })),
          write: (record, value) => {
            record.state = value;
            record.options = [];
          },
        },
        ...stages.map(
          (stage, stageIndex): FieldRow => ({
            control: "custom",
            render: () => (
              <OpCheck
                label={`${stageIndex}:${stage.label}`}
                checked={part.options.includes(stageIndex)}
                run={() =>
                  store.edit("候補切替", () => {
                    const record = partAt.take() as { options: number[] };
                    record.options = record.options.includes(stageIndex) ? record.options.filter((option) => option !== stageIndex) : [...record.options, stageIndex].sort((a, b) => a - b);
                  })
                }
              />
            ),
          }),
        ),
      );
    });
  });
  return rows;
}

export function frameRows(store: StudioStore, scene: SceneDoc, frame: SpeechFrame, index: number): FieldRow[] {
  const at = foundRecord(() => store.scene?.serifuFrames?.[index]);
  const characters = store.project.characters ?? [];
  const overBlack = childRecord(at, "overBlack");
  const vapor = childRecord(at, "vapor");
  return [
    head(`枠 ${index + 1}`, () => store.edit("枠を削除", () => scene.serifuFrames?.splice(index, 1)), "枠を削除"),
    { control: "check", label: "吹き出しを使う（OFFで文字だけ）", at, key: "bubble", step: "枠の吹き出し", rule: "falseOrRemove", shown: true },
    ...placementRows(scene, at, "", ["位置基準", "位置X", "位置Y", "でっぱり向き", "でっぱり位置"]),
    {
      control: "check",
      label: "暗転時は位置を分ける",
      at,
      key: "overBlack",
      step: "暗転時の位置",
      write: (record, on) => {
        if (!on) delete record.overBlack;
        else record.overBlack ??= { x: frame.x ?? 0, y: frame.y ?? 0 };
      },
      hint: "暗転中の会話にだけ使います。空の項目はふだんの設定に従います。",
    },
    ...(frame.overBlack ? placementRows(scene, overBlack, "暗転時 ", ["暗転位置基準", "暗転位置X", "暗転位置Y", "暗転でっぱり向き", "暗転でっぱり位置"], { tail: frame.tail, tailPos: frame.tailPos }) : []),
    { control: "custom", render: () => <div class="field-label">この枠に出す登場人物</div> },
    ...characters.map(
      (character): FieldRow => ({
        control: "custom",
        render: () => (
          <OpCheck
            label={character.name}
            checked={frame.characters?.includes(character.name) ?? false}
            run={() =>
              store.edit("枠の登場人物", () => {
                const record = at.take() as SpeechFrame;
                const names = record.characters ?? [];
                record.characters = names.includes(character.name) ? names.filter((name) => name !== character.name) : [...names, character.name];
              })
            }
          />
        ),
      }),
    ),
    {
      control: "check",
      label: "抽選を使う",
      at,
      key: "vapor",
      step: "枠の抽選",
      write: (record, on) => {
        if (!on) delete record.vapor;
        else record.vapor ??= { pools: [{ range: 8, lines: [] }] };
      },
      hint: "クリックやストロークのたびに、この枠の場所にひとことを抽選で出します。乱数の幅が本数より大きいと何も出ないこともあります。会話中は出ません。",
    },
    ...(frame.vapor ? vaporRows(store, scene, frame.vapor, vapor) : []),
  ];
}
