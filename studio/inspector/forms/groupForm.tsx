import type { Group, WindowDoc } from "../../../engine/content/types";
import { EditOps } from "../../ops/EditOps";
import { partSelection } from "../../store/Selection";
import type { StudioStore } from "../../store/StudioStore";
import { RectEditor } from "../controls/RectEditor";
import { previewLink } from "../previewLink";
import { rows, type FieldRow, type SelectOption } from "../fields/FieldRow";
import { entityRow } from "./entityHead";
import { partRecord } from "./partRecord";

function placements(words: [string, string, string]): SelectOption[] {
  return [
    { label: words[0], value: "start" },
    { label: words[1], value: "center" },
    { label: words[2], value: "end" },
  ];
}

export function groupForm(store: StudioStore, window: WindowDoc, group: Group, index: number, viewIndex?: number): FieldRow[] {
  const at = partRecord(store, "group", window.id, index, viewIndex);
  const box = viewIndex === undefined ? window : window.views?.[viewIndex];
  const direction = group.direction ?? "row";
  const layingOut = direction !== "none";
  const layers = (box?.layers ?? []).map((layer, at) => ({ layer, at })).filter(({ layer }) => layer.group === group.id);
  const buttons = (box?.buttons ?? []).map((button, at) => ({ button, at })).filter(({ button }) => button.group === group.id);
  // The size kept, else the frame the preview draws now (0 × 0 without a preview).
  const drawn = previewLink.groupFrame?.(window.id, viewIndex, index);
  const frame = { w: group.w ?? Math.round(drawn?.w ?? 0), h: group.h ?? Math.round(drawn?.h ?? 0) };
  return rows([
    { control: "section", label: "グループ", hint: "レイヤーとボタンをまとめて動かし、間隔をあけて並べます。並びは一覧の順（レイヤーが先、ボタンが後）です。" },
    { control: "text", label: "名前", at, key: "name", step: "グループ名" },
    {
      control: "select",
      label: "並べる向き",
      at,
      key: "direction",
      step: "並べる向き",
      shown: "row",
      options: [
        { label: "横に並べる", value: "row" },
        { label: "縦に並べる", value: "column" },
        { label: "並べない（まとめて動かすだけ）", value: "none" },
      ],
      hint: "並べるグループは中の部品の位置を決めます（大きさは部品のものを使います）。「並べない」グループは小さなキャンバスで、部品はそれぞれのアンカーのままです。",
    },
    layingOut && { control: "number", label: "間隔", at, key: "spacing", step: "間隔", shown: 0 },
    direction === "row" && { control: "number", label: "格子の列数（0で無効）", at, key: "columns", step: "格子の列数", min: 0, rule: "removeZero", hint: "1 以上で、見えている部品だけを左上から格子に並べます。" },
    { control: "number", label: "内側の余白", at, key: "padding", step: "内側の余白", shown: 0 },
    layingOut && {
      control: "select",
      label: direction === "row" ? "上下の揃え" : "左右の揃え",
      at,
      key: "align",
      step: "揃え",
      shown: "start",
      options: placements(direction === "row" ? ["上", "中央", "下"] : ["左", "中央", "右"]),
    },
    layingOut && {
      control: "select",
      label: direction === "row" ? "左右の詰め" : "上下の詰め",
      at,
      key: "justify",
      step: "詰め",
      shown: "start",
      options: placements(direction === "row" ? ["左寄せ", "中央", "右寄せ"] : ["上寄せ", "中央", "下寄せ"]),
      hint: "枠が中身より大きいときだけ効きます。",
    },
    { control: "section", label: "配置" },
    { control: "custom", render: () => <RectEditor rect={at} placement={at} parent={window.canvas} stepSize={1} drawnSize={frame} /> },
    {
      control: "check",
      label: "大きさを決める",
      at,
      key: "w",
      step: "グループの大きさ",
      whenPresent: true,
      write: (record, on) => {
        if (on) Object.assign(record, { w: Math.round(frame.w), h: Math.round(frame.h) });
        else {
          delete record.w;
          delete record.h;
        }
      },
      hint: `いまの枠は ${frame.w}×${frame.h} です。`,
    },
    { control: "condition", label: "表示条件", at, key: "visibleWhen", step: "グループの表示条件", hint: "グループを隠すと、中の部品も隠れます。" },
    { control: "section", label: `中身（${layers.length + buttons.length}）` },
    layers.length + buttons.length === 0 && { control: "hint", text: "まだ空です。左の一覧でレイヤーやボタンをこの行へ落とすと入ります。" },
    ...layers.map(
      ({ layer, at: layerIndex }): FieldRow => ({
        control: "custom",
        render: () => (
          <button type="button" class="site-row list-row" onClick={() => store.setSelection(partSelection("layer", window.id, layerIndex, viewIndex))}>
            <span>{layer.name}</span>
            <span class="arrow">→</span>
          </button>
        ),
      }),
    ),
    ...buttons.map(
      ({ button, at: buttonIndex }): FieldRow => ({
        control: "custom",
        render: () => (
          <button type="button" class="site-row list-row" onClick={() => store.setSelection(partSelection("button", window.id, buttonIndex, viewIndex))}>
            <span>{button.label || button.id}</span>
            <span class="arrow">→</span>
          </button>
        ),
      }),
    ),
    { control: "hint", text: "削除しても中の部品は残り、グループから外れるだけです。" },
    entityRow({ word: "グループ", duplicate: () => EditOps.duplicateGroup(store, window.id, index, viewIndex), remove: () => EditOps.removeGroup(store, window.id, index, viewIndex) }),
  ]);
}
