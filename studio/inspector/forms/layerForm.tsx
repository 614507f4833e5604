import type { Layer, LayerVariant, WindowDoc } from "../../../engine/content/types";
import { EditOps } from "../../ops/EditOps";
import { importGroup, pictureDropTarget } from "../../pickers/importPictures";
import type { StudioStore } from "../../store/StudioStore";
import { centred } from "../../ops/centring";
import { centreRow } from "../controls/CentreRow";
import { RectEditor } from "../controls/RectEditor";
import { rows, type FieldRow } from "../fields/FieldRow";
import { childRecord, type RecordRef } from "../fields/RecordRef";
import { useForm } from "../fields/FormContext";
import { entityRow } from "./entityHead";
import { laidOutRows, partGroupRows } from "./partGroupRows";
import { partRecord } from "./partRecord";

function variantId(slot: LayerVariant): string {
  return typeof slot === "string" ? slot : slot && typeof slot === "object" ? slot.id : "";
}

/** A slot with an offset: the bare id while both offsets are 0, else a record. */
export function withOffset(slot: LayerVariant, axis: "x" | "y", value: number): LayerVariant {
  const id = variantId(slot);
  const offsets = { x: typeof slot === "object" && slot ? (slot.x ?? 0) : 0, y: typeof slot === "object" && slot ? (slot.y ?? 0) : 0, [axis]: value };
  return offsets.x === 0 && offsets.y === 0 ? id : { id, x: offsets.x, y: offsets.y };
}

function Variants({ store, window, layer, index, viewIndex, at }: { store: StudioStore; window: WindowDoc; layer: Layer; index: number; viewIndex?: number; at: RecordRef }) {
  const form = useForm();
  return (
    <div class="variants" data-control="variants">
      {layer.variants.map((slot, variant) => {
        const id = variantId(slot);
        const offset = (axis: "x" | "y") => (typeof slot === "object" && slot ? (slot[axis] ?? 0) : 0);
        return (
          <div class="preset-row" key={variant}>
            <span class="mono dim">{variant}</span>
            <button
              type="button"
              class="slot-value"
              title={id || "未割り当て"}
              {...pictureDropTarget(
                () => importGroup(store.scene),
                (picked) => EditOps.setVariantAsset(store, window.id, index, variant, picked, viewIndex),
              )}
              onClick={() =>
                form.pickPicture({ part: layer.part ?? "", windowId: window.id, current: id || undefined, onPick: (picked) => EditOps.setVariantAsset(store, window.id, index, variant, picked || null, viewIndex) })
              }
            >
              {id || "（未割り当て）"}
            </button>
            {(["x", "y"] as const).map((axis) => (
              <input
                key={axis}
                type="number"
                title={axis === "x" ? "この段階だけのXずらし" : "この段階だけのYずらし"}
                disabled={id === ""}
                value={offset(axis)}
                onInput={(event) => {
                  const value = Number((event.currentTarget as HTMLInputElement).value);
                  store.edit("バリアントのずらし", () => {
                    const variants = (at.take() as unknown as Layer).variants;
                    variants[variant] = withOffset(variants[variant] ?? null, axis, Number.isFinite(value) ? value : 0);
                  });
                }}
              />
            ))}
            <button type="button" class="icon remove" title="段階差分を削除" onClick={() => EditOps.removeVariant(store, window.id, index, variant, viewIndex)}>
              ×
            </button>
          </div>
        );
      })}
    </div>
  );
}

export function layerForm(store: StudioStore, window: WindowDoc, layer: Layer, index: number, viewIndex?: number): FieldRow[] {
  const at = partRecord(store, "layer", window.id, index, viewIndex);
  const text = childRecord(at, "text");
  const box = viewIndex === undefined ? window : window.views?.[viewIndex];
  const groups = box?.groups ?? [];
  const groupIndex = groups.findIndex((group) => group.id === layer.group);
  const group = groups[groupIndex];
  const count = box?.layers.length ?? 0;
  const isText = layer.text !== undefined;
  const states = store.project.states.map((state) => ({ label: state.label || state.id, value: state.id }));
  const parent = group ? { w: (group.w ?? window.canvas.w) - 2 * (group.padding ?? 0), h: (group.h ?? window.canvas.h) - 2 * (group.padding ?? 0) } : window.canvas;
  return rows([
    { control: "section", label: "レイヤー" },
    { control: "text", label: "名前", at, key: "name", step: "レイヤー名" },
    {
      control: "custom",
      render: () => (
        <div class="field" data-control="kind">
          <div class="field-label">出すもの</div>
          <select value={isText ? "text" : "picture"} onChange={() => EditOps.toggleLayerText(store, window.id, index, viewIndex)}>
            <option value="picture">絵（素材）</option>
            <option value="text">文字</option>
          </select>
        </div>
      ),
    },
    isText && { control: "section", label: "文字" },
    isText && { control: "text", label: "内容", at: text, key: "value", step: "文字の内容", rows: 2 },
    isText && { control: "number", label: "大きさ", at: text, key: "size", step: "文字の大きさ", shown: 26 },
    isText && { control: "colour", label: "色", at: text, key: "color", step: "文字の色", shown: "#22282c" },
    isText && { control: "number", label: "折り返す幅", at: text, key: "maxWidth", step: "折り返す幅", shown: 0 },
    isText && {
      control: "select",
      label: "行揃え",
      at: text,
      key: "align",
      step: "行揃え",
      options: [
        { label: "左", value: undefined },
        { label: "中央", value: "center" },
        { label: "右", value: "right" },
      ],
    },
    isText && { control: "number", label: "縁取りの太さ", at: text, key: "strokeWidth", step: "縁取り", stepSize: 0.5, shown: 0 },
    isText && (layer.text?.strokeWidth ?? 0) > 0 && { control: "colour", label: "縁取りの色", at: text, key: "strokeColor", step: "縁取りの色", shown: "#ffffff" },
    isText && {
      control: "check",
      label: "確認メッセージにする",
      at: text,
      key: "role",
      step: "確認メッセージ",
      write: (record, on) => (on ? (record.role = "confirmMessage") : delete record.role),
      hint: "確認ポップアップでは、このレイヤーの文字が確認の問いに置き換わります。",
    },
    isText && {
      control: "select",
      label: "状態の値を表示（レベル等・任意）",
      at: text,
      key: "state",
      step: "状態の値を表示",
      options: [{ label: "（表示しない）", value: undefined }, ...states],
      write: (record, value) => {
        if (value === "") {
          delete record.state;
          delete record.stateFormat;
        } else record.state = value;
      },
    },
    isText && layer.text?.state !== undefined && {
      control: "select",
      label: "値の出し方",
      at: text,
      key: "stateFormat",
      step: "値の出し方",
      options: [
        { label: "数値（例: 5）", value: undefined },
        { label: "段階の名前（例: Lv5）", value: "label" },
      ],
      hint: "内容の「{}」を値に置き換えます。「{}」がなければ後ろに付けます。",
    },
    !isText && { control: "text", label: "部品名", at, key: "part", step: "部品名", hint: "素材のファイル名に含まれる部品の名前（背景なら bg など）を書くと、素材選びがその部品に絞り込まれます。" },
    {
      control: "custom",
      render: () => (
        <div class="inline-line">
          <button type="button" disabled={index === 0} onClick={() => EditOps.moveLayer(store, window.id, index, -1, viewIndex)}>
            ↓ 奥へ
          </button>
          <button type="button" disabled={index === count - 1} onClick={() => EditOps.moveLayer(store, window.id, index, 1, viewIndex)}>
            ↑ 手前へ
          </button>
          <span class="dim">
            描画順 {index + 1} / {count}
          </span>
        </div>
      ),
    },
    ...partGroupRows(store, "layer", window, groups, layer.group, index, layer.name, viewIndex),
    { control: "section", label: "配置" },
    ...(group && group.direction !== "none"
      ? laidOutRows(store, window, group, groupIndex, viewIndex)
      : [
          group ? ({ control: "hint", text: `グループ「${group.name || group.id}」の枠が原点です。` } as FieldRow) : null,
          centreRow(store, "中央へ", "中央に置く", (horizontal) => {
            const live = at.take() as unknown as Layer;
            const placed = centred({ anchor: live.anchor, pivot: live.align, stretch: live.stretch, x: live.x, y: live.y }, horizontal);
            live.anchor = placed.anchor;
            live.align = placed.pivot;
            live.x = placed.x;
            live.y = placed.y;
          }),
          { control: "custom", render: () => <RectEditor rect={at} placement={at} pivotKey="align" parent={parent} stepSize={1} /> } as FieldRow,
        ].filter((row): row is FieldRow => row !== null)),
    { control: "number", label: "拡大率", at, key: "scale", step: "拡大率", stepSize: 0.05, min: 0.01, shown: 1, write: (record, value) => (Number(value) === 1 ? delete record.scale : (record.scale = value)) },
    !isText && !layer.stretch && {
      control: "pair",
      label: "表示サイズ(px)",
      names: ["幅", "高"],
      fields: [
        { control: "number", label: "幅", at, key: "sizeW", step: "表示幅px", rule: "removeNotPositive" },
        { control: "number", label: "高", at, key: "sizeH", step: "表示高px", rule: "removeNotPositive" },
      ],
    },
    !isText && !layer.stretch && { control: "hint", text: "決めると拡大率より優先します。片方だけなら絵の縦横比を保ちます。" },
    { control: "number", label: "不透明度", at, key: "opacity", step: "不透明度", stepSize: 0.05, min: 0, max: 1, shown: 1 },
    {
      control: "select",
      label: "合成",
      at,
      key: "blend",
      step: "合成モード",
      shown: "normal",
      options: [
        { label: "通常", value: "normal" },
        { label: "乗算", value: "multiply" },
        { label: "加算", value: "add" },
      ],
    },
    { control: "check", label: "色調整の対象", at, key: "tintable", step: "色調整対象", rule: "trueOrFalse" },
    { control: "select", label: "追従するステート", at, key: "boundTo", step: "追従先", options: [{ label: "（追従しない）", value: undefined }, ...states], jump: (value) => (typeof value === "string" && value ? { kind: "state", id: value } : undefined) },
    { control: "condition", label: "表示条件", at, key: "visibleWhen", step: "レイヤーの表示条件" },
    !isText && { control: "section", label: "段階差分", action: { label: "＋", title: "段階差分を追加", run: () => EditOps.addVariant(store, window.id, index, viewIndex) } },
    !isText && { control: "custom", render: () => <Variants store={store} window={window} layer={layer} index={index} viewIndex={viewIndex} at={at} /> },
    entityRow({ word: "レイヤー", duplicate: () => EditOps.duplicateLayer(store, window.id, index, viewIndex), remove: () => EditOps.removeLayer(store, window.id, index, viewIndex) }),
  ]);
}
