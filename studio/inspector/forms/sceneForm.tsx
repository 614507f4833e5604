import type { ManifestRecord, SceneDoc } from "../../../engine/content/types";
import { EditOps } from "../../ops/EditOps";
import type { StudioStore } from "../../store/StudioStore";
import { OpCheck } from "../controls/OpCheck";
import { EffectList } from "../effects/EffectList";
import { rows, type FieldRow } from "../fields/FieldRow";
import { childRecord, recordOf, type RecordRef } from "../fields/RecordRef";
import { idRow } from "./entityHead";
import { frameRows } from "./sceneFrameRows";

function removeWhenEmpty(record: Record<string, unknown>, key: string): void {
  const value = record[key];
  if (typeof value === "object" && value !== null && Object.keys(value).length === 0) delete record[key];
}

function backgroundRows(store: StudioStore, scene: SceneDoc, at: RecordRef): FieldRow[] {
  const background = childRecord(at, "background");
  const clear = (step: string, key: "color" | "image") =>
    store.edit(step, () => {
      delete scene.background?.[key];
      removeWhenEmpty(scene as unknown as Record<string, unknown>, "background");
    });
  return [
    { control: "section", label: "背景", hint: "ウィンドウの奥に、色、その上に画像の順で描きます。" },
    {
      control: "custom",
      render: () => (
        <div class="field" data-control="nativeColour" data-key="color">
          <div class="field-label">下地の色</div>
          <div class="colour-line">
            <input type="color" value={scene.background?.color ?? "#d6cec0"} onInput={(event) => store.edit("背景色", () => (background.take().color = (event.currentTarget as HTMLInputElement).value))} />
            {scene.background?.color !== undefined && (
              <button type="button" onClick={() => clear("背景色を外す", "color")}>
                外す
              </button>
            )}
          </div>
        </div>
      ),
    },
    {
      control: "picture",
      label: "背景の画像",
      at: background,
      key: "image",
      part: "bg",
      step: "背景画像",
      clearStep: "背景画像を外す",
      clear: () => clear("背景画像を外す", "image"),
    },
    {
      control: "number",
      label: "吹き出し・文字の拡大率（このシーン / 1で等倍）",
      at,
      key: "serifuScale",
      step: "吹き出し拡大率",
      stepSize: 0.05,
      min: 0.2,
      shown: 1,
      write: (record, value) => {
        if (Math.abs(Number(value) - 1) < 0.000001) delete record.serifuScale;
        else record.serifuScale = Math.max(0.2, Number(value));
      },
      hint: "このシーンの吹き出しの枠・余白・大きさの上限と文字を拡大します。",
    },
  ];
}

function assetGroupRows(store: StudioStore, scene: SceneDoc, manifest: readonly ManifestRecord[]): FieldRow[] {
  const groups = [...new Set(manifest.map((record) => record.scene).filter((group) => group !== ""))].sort();
  const loose = manifest.filter((record) => record.scene === "").length;
  return rows([
    { control: "section", label: "読み込む素材グループ", hint: "assets フォルダの中に作ったフォルダがグループになります。シーンが変わるたびに、チェックしたグループだけを読み直します。" },
    groups.length === 0 && { control: "hint", text: "フォルダ分けはまだありません。" },
    ...groups.map(
      (group): FieldRow => ({ control: "custom", render: () => <OpCheck label={group} checked={scene.assetScenes.includes(group)} run={() => EditOps.toggleAssetGroup(store, group)} /> }),
    ),
    loose > 0 && { control: "hint", text: `assets フォルダに直接置いた ${loose} 個のファイルは、どのシーンからも使えます。` },
  ]);
}

function dialogueEndRows(store: StudioStore, scene: SceneDoc): FieldRow[] {
  const { project } = store;
  const states = project.states.map((state) => ({ label: state.label || state.id, value: state.id }));
  return [
    {
      control: "section",
      label: "会話後に戻す状態",
      hint: "会話が終わるたびに当てはめます。",
      action: { label: "＋", title: "会話後に戻す状態を追加", run: () => store.edit("会話後に戻す状態を追加", () => (scene.dialogueEndSet ??= []).push({ id: project.states[0]?.id ?? "", value: 0 })) },
    },
    ...(scene.dialogueEndSet ?? []).flatMap((entry, index): FieldRow[] => {
      const entryAt = recordOf(entry);
      const fromState = "fromState" in entry;
      return rows([
        {
          control: "custom",
          render: () => (
            <div class="sub-head">
              <span>{index + 1}</span>
              <button
                type="button"
                class="icon remove"
                title="削除"
                onClick={() =>
                  store.edit("削除", () => {
                    scene.dialogueEndSet!.splice(index, 1);
                    if (scene.dialogueEndSet!.length === 0) delete scene.dialogueEndSet;
                  })
                }
              >
                ×
              </button>
            </div>
          ),
        },
        { control: "select", label: "", at: entryAt, key: "id", step: "対象の状態", options: states },
        {
          control: "select",
          label: "戻し方",
          at: entryAt,
          key: "fromState",
          step: "戻し方",
          options: [
            { label: "固定値に戻す", value: "fixed" },
            { label: "別の状態の現在値に戻す", value: "from" },
          ],
          current: () => (fromState ? "from" : "fixed"),
          write: (record, value) => {
            if (value === "fixed") {
              record.value = 0;
              delete record.fromState;
            } else {
              record.fromState = project.states[0]?.id ?? "";
              delete record.value;
            }
          },
        },
        !fromState && { control: "number", label: "戻す値（段）", at: entryAt, key: "value", step: "戻す値", shown: 0 },
        fromState && { control: "select", label: "どの状態の値に戻すか", at: entryAt, key: "fromState", step: "参照する状態", options: states },
      ]);
    }),
  ];
}

function idleRows(store: StudioStore, scene: SceneDoc, at: RecordRef): FieldRow[] {
  const idle = childRecord(at, "idleReset");
  const seconds = (label: string, key: "dialogueMs" | "touchMs", step: string): FieldRow => ({
    control: "custom",
    render: () => (
      <div class="field" data-control="number" data-key={key}>
        <div class="field-label">{label}</div>
        <input
          type="number"
          step={0.5}
          min={0}
          value={(scene.idleReset?.[key] ?? 0) / 1000}
          onInput={(event) => {
            const text = (event.currentTarget as HTMLInputElement).value;
            if (text.trim() === "") return;
            const value = Number(text);
            store.edit(step, () => {
              const record = idle.take();
              if (value > 0) record[key] = Math.round(value * 1000);
              else delete record[key];
            });
          }}
        />
      </div>
    ),
  });
  const rowsOut: FieldRow[] = [
    {
      control: "check",
      label: "無操作で表情を戻す（アイドル復帰）",
      at,
      key: "idleReset",
      step: "アイドル復帰",
      write: (record, on) => {
        if (!on) delete record.idleReset;
        else record.idleReset ??= { bands: [] };
      },
      hint: "会話のあとや触ったあと、しばらくすると表情を戻します。条件を満たす最初の帯を使います。",
    },
  ];
  if (!scene.idleReset) return rowsOut;
  return [
    ...rowsOut,
    seconds("会話後の秒数（0で無効）", "dialogueMs", "会話後の秒数"),
    seconds("さわり後の秒数（0で無効）", "touchMs", "さわり後の秒数"),
    {
      control: "section",
      label: "復帰の帯",
      action: { label: "＋", title: "帯を追加", run: () => store.edit("帯を追加", () => (scene.idleReset!.bands ??= []).push({ kind: "dialogue", set: [] })) },
    },
    ...(scene.idleReset.bands ?? []).flatMap((band, index): FieldRow[] => {
      const bandAt = recordOf(band);
      return [
        {
          control: "custom",
          render: () => (
            <div class="sub-head">
              <span>帯 {index + 1}</span>
              <button type="button" onClick={() => store.edit("戻す状態を追加", () => band.set.push({ id: store.project.states[0]?.id ?? "", value: 0 }))}>
                ＋ 戻す状態
              </button>
              <button type="button" class="icon remove" title="帯を削除" onClick={() => store.edit("帯を削除", () => scene.idleReset!.bands!.splice(index, 1))}>
                ×
              </button>
            </div>
          ),
        },
        {
          control: "select",
          label: "種類",
          at: bandAt,
          key: "kind",
          step: "帯の種類",
          options: [
            { label: "会話のあと", value: "dialogue" },
            { label: "さわりのあと", value: "touch" },
          ],
        },
        { control: "condition", label: "この帯を使う条件（任意）", at: bandAt, key: "when", step: "帯の条件" },
        { control: "custom", render: () => <div class="field-label">戻す表情（状態＝値）</div> },
        ...band.set.flatMap((entry, entryIndex): FieldRow[] => [
          { control: "select", label: "", at: recordOf(entry), key: "id", step: "対象の状態", options: store.project.states.map((state) => ({ label: state.label || state.id, value: state.id })) },
          { control: "number", label: "", at: recordOf(entry), key: "value", step: "戻す値" },
          {
            control: "custom",
            render: () => (
              <button type="button" class="icon remove" title="削除" onClick={() => store.edit("削除", () => band.set.splice(entryIndex, 1))}>
                ×
              </button>
            ),
          },
        ]),
      ];
    }),
  ];
}

export function sceneForm(store: StudioStore, scene: SceneDoc, manifest: readonly ManifestRecord[]): FieldRow[] {
  const { project } = store;
  const at = recordOf(scene);
  const isStart = project.startScene === scene.id;
  const ambIds = (project.audio ?? []).filter((sound) => sound.category === "amb").map((sound) => sound.id);
  return rows([
    { control: "section", label: "シーン" },
    { control: "text", label: "シーン名", at, key: "title", step: "シーン名" },
    idRow("scene", scene.id),
    {
      control: "custom",
      render: () => (
        <OpCheck
          label="最初に出す画面"
          checked={isStart}
          hint="タイトル画面もふつうのシーンです。ゲームはこのシーンから始まり、「最初の画面へ戻る」もここへ戻ります。"
          run={() => {
            const next = isStart ? (store.scenes[0]?.id ?? scene.id) : scene.id;
            if (next !== project.startScene) store.edit("最初に出すシーン", () => (project.startScene = next));
          }}
        />
      ),
    },
    { control: "check", label: "共通UIを隠す", at, key: "hideCommonUi", step: "共通UIの表示", rule: "trueOrRemove", hint: "共通ウィンドウをこのシーンには重ねません。" },
    {
      control: "picture",
      label: "ボタン画像（このシーン）",
      at,
      key: "buttonImage",
      part: "button",
      step: "シーンのボタン画像",
      clearStep: "シーンのボタン画像を既定に戻す",
      clearText: "既定に戻す",
      emptyText: "（既定に従う）",
      // An empty pick stores "": buttons of this scene are always drawn without a picture.
      storeEmptyPick: true,
      blankText: "（自動描画に固定）",
    },
    {
      control: "number",
      label: "フェード(ms)",
      at,
      key: "transitionMs",
      step: "シーンのフェード",
      stepSize: 50,
      min: 0,
      shown: project.transitionMs ?? 0,
      adjust: (value) => (value > 0 ? value : 0),
    },
    { control: "section", label: "このシーンで使うゲージ", hint: "ここにないゲージは、表示も更新もされません。" },
    ...project.gauges.map(
      (gauge): FieldRow => ({
        control: "custom",
        render: () => <OpCheck label={gauge.label || gauge.id} checked={scene.enabledGauges.includes(gauge.id)} run={() => EditOps.toggleGaugeInScene(store, gauge.id)} />,
      }),
    ),
    ...assetGroupRows(store, scene, manifest),
    ...backgroundRows(store, scene, at),
    {
      control: "section",
      label: "吹き出し枠（このシーン）",
      action: { label: "＋", title: "枠を追加", run: () => store.edit("枠を追加", () => (scene.serifuFrames ??= []).push({ x: 0, y: 0 })) },
    },
    ...(scene.serifuFrames ?? []).flatMap((frame, index) => frameRows(store, scene, frame, index)),
    { control: "section", label: "その他" },
    { control: "select", label: "AMB", at, key: "amb", step: "AMB", options: [{ label: "（なし）", value: undefined }, ...ambIds.map((id) => ({ label: id, value: id }))] },
    { control: "custom", render: () => <EffectList title="シーン開始時の効果" address={{ owner: { kind: "scene" }, list: "onEnter", containers: [] }} /> },
    { control: "hint", text: "シーンに入ったときに一度だけ実行します。" },
    { control: "check", label: "暗転のまま会話を出す（明転は会話のあと）", at, key: "onEnterOverBlack", step: "暗転中の会話", rule: "trueOrRemove" },
    { control: "section", label: "会話・表情の既定（このシーン）" },
    { control: "check", label: "明転時に残っている吹き出しを消す", at, key: "clearBubblesOnFadeIn", step: "明転で吹き出しを消す", rule: "trueOrRemove" },
    ...dialogueEndRows(store, scene),
    ...idleRows(store, scene, at),
  ]);
}
