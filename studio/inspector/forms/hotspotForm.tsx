import type { Hotspot, HotspotShape, WindowDoc } from "../../../engine/content/types";
import { EditOps } from "../../ops/EditOps";
import type { StudioStore } from "../../store/StudioStore";
import { IdField } from "../controls/IdField";
import { RectEditor } from "../controls/RectEditor";
import { FieldRows } from "../fields/FieldRows";
import { rows, type FieldRow } from "../fields/FieldRow";
import { childRecord, foundRecord, type RecordRef } from "../fields/RecordRef";
import { entityOptions, jumpToEntity } from "./choices";
import { entityRow } from "./entityHead";
import { partRecord } from "./partRecord";

/** The bounding box of a shape, for converting it into another. */
function boundsOf(shape: HotspotShape): { x: number; y: number; w: number; h: number } {
  switch (shape.type) {
    case "rect":
      return { x: shape.x, y: shape.y, w: shape.w, h: shape.h };
    case "circle":
      return { x: shape.cx - shape.r, y: shape.cy - shape.r, w: shape.r * 2, h: shape.r * 2 };
    case "poly": {
      const xs = shape.points.map((point) => point[0]);
      const ys = shape.points.map((point) => point[1]);
      return { x: Math.min(...xs), y: Math.min(...ys), w: Math.max(...xs) - Math.min(...xs), h: Math.max(...ys) - Math.min(...ys) };
    }
  }
}

export function convertShape(shape: HotspotShape, type: string): HotspotShape {
  const box = boundsOf(shape);
  const round = Math.round;
  switch (type) {
    case "circle":
      return { type, cx: round(box.x + box.w / 2), cy: round(box.y + box.h / 2), r: round(Math.max(1, Math.min(box.w, box.h) / 2)) };
    case "poly":
      return {
        type,
        points: [
          [round(box.x), round(box.y)],
          [round(box.x + box.w), round(box.y)],
          [round(box.x + box.w), round(box.y + box.h)],
          [round(box.x), round(box.y + box.h)],
        ],
      };
    default:
      return { type: "rect", x: round(box.x), y: round(box.y), w: round(Math.max(8, box.w)), h: round(Math.max(8, box.h)) };
  }
}

function shapeRows(store: StudioStore, hotspot: Hotspot, at: RecordRef, canvas: WindowDoc["canvas"]): FieldRow[] {
  const shape = childRecord(at, "shape");
  switch (hotspot.shape.type) {
    case "rect":
      return [
        { control: "section", label: "矩形（キャンバス座標）", hint: "プレビューでドラッグしても動かせます。" },
        { control: "custom", render: () => <RectEditor rect={shape} placement={at} parent={canvas} stepSize={1} /> },
      ];
    case "circle":
      return [
        { control: "section", label: "円（キャンバス座標）" },
        { control: "number", label: "中心X", at: shape, key: "cx", step: "円の中心X" },
        { control: "number", label: "中心Y", at: shape, key: "cy", step: "円の中心Y" },
        { control: "number", label: "半径", at: shape, key: "r", step: "円の半径", adjust: (value) => Math.max(1, value) },
      ];
    case "poly": {
      const points = hotspot.shape.points;
      const edit = (step: string, change: (points: [number, number][]) => void) => store.edit(step, () => change((at.take().shape as { points: [number, number][] }).points));
      return [
        { control: "section", label: "多角形（キャンバス座標）", hint: "頂点はプレビューでドラッグします。辺の中点の近くをクリックすると頂点が増え、Alt+クリックで頂点を消せます。" },
        ...points.map(
          (point, index): FieldRow => ({
            control: "custom",
            render: () => (
              <div class="preset-row" data-control="vertex">
                <span class="dim">頂点{index + 1}</span>
                {[0, 1].map((axis) => (
                  <label key={axis} class="pair-part">
                    <span class="dim">{axis === 0 ? "X" : "Y"}</span>
                    <input
                      type="number"
                      value={point[axis]}
                      onInput={(event) => {
                        const text = (event.currentTarget as HTMLInputElement).value;
                        if (text.trim() !== "" && Number.isFinite(Number(text))) edit(axis === 0 ? "頂点X" : "頂点Y", (list) => (list[index]![axis] = Number(text)));
                      }}
                    />
                  </label>
                ))}
                <button type="button" class="icon remove" title="頂点を削除" disabled={points.length <= 3} onClick={() => edit("頂点を削除", (list) => list.splice(index, 1))}>
                  ×
                </button>
              </div>
            ),
          }),
        ),
        {
          control: "custom",
          render: () => (
            <button
              type="button"
              onClick={() =>
                edit("頂点を追加", (list) => {
                  const last = list[list.length - 1]!;
                  const first = list[0]!;
                  list.push([Math.round((last[0] + first[0]) / 2), Math.round((last[1] + first[1]) / 2)]);
                })
              }
            >
              頂点を追加
            </button>
          ),
        },
      ];
    }
  }
}

const INPUTS = [
  { label: "クリック", value: "tap" },
  { label: "長押し", value: "hold" },
  { label: "ドラッグ", value: "drag" },
  { label: "往復", value: "stroke" },
];

function BindingCard({ store, window, hotspot, index, binding, viewIndex }: { store: StudioStore; window: WindowDoc; hotspot: number; index: number; binding: Hotspot["bindings"][number]; viewIndex?: number }) {
  const at = foundRecord(() => (partRecord(store, "hotspot", window.id, hotspot, viewIndex).get() as Hotspot | undefined)?.bindings[index]);
  const list: FieldRow[] = rows([
    { control: "select", label: "アクション", at, key: "action", step: "割り当て先", options: entityOptions(store.scene?.actions), jump: jumpToEntity("action") },
    binding.input === "hold" && { control: "number", label: "判定(ms)", at, key: "ms", step: "長押し時間", stepSize: 50 },
    binding.input === "hold" && { control: "number", label: "連続発火の間隔(ms, 0=1回だけ)", at, key: "repeatMs", step: "連続発火", stepSize: 50, rule: "removeZero", hint: "0 より大きいと、押している間この間隔でくり返し発火します。" },
    binding.input === "drag" && {
      control: "select",
      label: "方向",
      at,
      key: "dir",
      step: "ドラッグ方向",
      options: [
        { label: "上へ", value: "up" },
        { label: "下へ", value: "down" },
        { label: "左へ", value: "left" },
        { label: "右へ", value: "right" },
      ],
    },
    binding.input === "stroke" && {
      control: "select",
      label: "軸",
      at,
      key: "axis",
      step: "往復の軸",
      options: [
        { label: "上下", value: "y" },
        { label: "左右", value: "x" },
      ],
    },
    (binding.input === "drag" || binding.input === "stroke") && { control: "number", label: "距離(px)", at, key: "distance", step: "ドラッグ距離", stepSize: 5 },
    { control: "condition", label: "発動条件（この状態のときだけ）", at, key: "when", step: "入力の発動条件" },
  ]);
  return (
    <div class="effect-card">
      <div class="effect-head">
        <select value={binding.input} onChange={(event) => EditOps.setBindingInput(store, window.id, hotspot, index, (event.currentTarget as HTMLSelectElement).value, viewIndex)}>
          {INPUTS.map((input) => (
            <option key={input.value} value={input.value}>
              {input.label}
            </option>
          ))}
        </select>
        <button type="button" class="icon" title="アクションを新しく作って割り当てる" onClick={() => EditOps.newActionForBinding(store, window.id, hotspot, index, viewIndex)}>
          ＋
        </button>
        <button type="button" class="icon remove" title="入力の割り当てを削除" onClick={() => EditOps.removeBinding(store, window.id, hotspot, index, viewIndex)}>
          ×
        </button>
      </div>
      <FieldRows rows={list} />
    </div>
  );
}

export function hotspotForm(store: StudioStore, window: WindowDoc, hotspot: Hotspot, index: number, viewIndex?: number): FieldRow[] {
  const at = partRecord(store, "hotspot", window.id, index, viewIndex);
  const siblings = (viewIndex === undefined ? window.hotspots : window.views?.[viewIndex]?.hotspots)?.map((each) => each.id) ?? [];
  return [
    { control: "section", label: "当たり判定" },
    { control: "custom", render: () => <IdField key={hotspot.id} id={hotspot.id} siblings={siblings} store={(id) => store.edit("判定ID", () => (at.take().id = id))} /> },
    { control: "text", label: "表示名", at, key: "label", step: "判定名" },
    {
      control: "select",
      label: "カーソル",
      at,
      key: "cursor",
      step: "カーソル",
      shown: "touch",
      options: [
        { label: "触れる（手）", value: "touch" },
        { label: "掴める", value: "grab" },
        { label: "標準", value: "default" },
        { label: "操作不可", value: "disabled" },
      ],
    },
    {
      control: "select",
      label: "形",
      at,
      key: "shape",
      step: "判定の形",
      options: [
        { label: "矩形", value: "rect" },
        { label: "円", value: "circle" },
        { label: "多角形", value: "poly" },
      ],
      current: () => hotspot.shape.type,
      write: (record, type) => (record.shape = convertShape(record.shape as HotspotShape, String(type))),
    },
    ...shapeRows(store, hotspot, at, window.canvas),
    { control: "condition", label: "有効条件", at, key: "enabledWhen", step: "判定の有効条件" },
    { control: "section", label: "入力の割り当て", action: { label: "＋", title: "入力の割り当てを追加", run: () => EditOps.addBinding(store, window.id, index, viewIndex) } },
    ...hotspot.bindings.map((binding, bindingIndex): FieldRow => ({ control: "custom", render: () => <BindingCard store={store} window={window} hotspot={index} index={bindingIndex} binding={binding} viewIndex={viewIndex} /> })),
    entityRow({ word: "当たり判定", duplicate: () => EditOps.duplicatePart(store, "hotspot", window.id, index, viewIndex), remove: () => EditOps.removeHotspot(store, window.id, index, viewIndex) }),
  ];
}
