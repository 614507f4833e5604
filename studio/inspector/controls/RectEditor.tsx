import type { AnchorName, Size, Stretch } from "../../../engine/content/types";
import type { RecordRef } from "../fields/RecordRef";
import type { NumberRow } from "../fields/FieldRow";
import { useForm } from "../fields/FormContext";
import { reanchored, repivoted, type Placement } from "../anchoredPlacement";
import { decimalsFor } from "../scrub";
import { AnchorPicker } from "./AnchorPicker";
import { NumberPair } from "./NumberPair";
import { PivotPicker } from "./PivotPicker";

export interface RectEditorProps {
  /** The record holding x, y and, when the item has a size, w and h. */
  rect: RecordRef;
  /** The record holding anchor, pivot and stretch (the item itself). */
  placement: RecordRef;
  /** The key of the pivot: "pivot", or "align" for layers. */
  pivotKey?: string;
  parent: Size;
  stepSize: number;
  /** The drawn size of an item without a size of its own (a picture layer). */
  drawnSize?: Size;
  /** Items that never stretch (gauge bars) get the 3 × 3 anchor grid, and a stretch left stored counts as none. */
  fixedSize?: true;
}

const PIVOT_TITLE = "部品自身のどこが位置の値に来るか。左上なら左上の角、中央なら中心";

function numberRow(rect: RecordRef, key: string, step: string, stepSize: number): NumberRow {
  return { control: "number", label: "", at: rect, key, step, stepSize };
}

/** Anchor, pivot, position and size of a part placed against its parent. */
export function RectEditor(props: RectEditorProps) {
  const form = useForm();
  const pivotKey = props.pivotKey ?? "pivot";
  const rect = props.rect.get() ?? {};
  const own = props.placement.get() ?? {};
  const stretch = props.fixedSize ? undefined : (own.stretch as string | undefined);
  const hasSize = typeof rect.w === "number" || typeof rect.h === "number";
  const current = (): Placement => {
    const r = props.rect.get() ?? {};
    const p = props.placement.get() ?? {};
    return {
      x: Number(r.x ?? 0),
      y: Number(r.y ?? 0),
      w: typeof r.w === "number" ? r.w : undefined,
      h: typeof r.h === "number" ? r.h : undefined,
      anchor: p.anchor as AnchorName | undefined,
      pivot: p[pivotKey] as AnchorName | undefined,
      stretch: props.fixedSize ? undefined : (p.stretch as Stretch | undefined),
    };
  };
  const size = (): Size => {
    const r = props.rect.get() ?? {};
    return { w: typeof r.w === "number" ? r.w : (props.drawnSize?.w ?? 0), h: typeof r.h === "number" ? r.h : (props.drawnSize?.h ?? 0) };
  };
  const decimals = decimalsFor(props.stepSize);
  const store = (label: string, next: Placement) =>
    form.store.edit(
      label,
      () => {
        const r = props.rect.take();
        const p = props.placement.take();
        r.x = next.x;
        r.y = next.y;
        if (next.w !== undefined) r.w = next.w;
        if (next.h !== undefined) r.h = next.h;
        for (const [key, value] of [["anchor", next.anchor], [pivotKey, next.pivot], ["stretch", next.stretch]] as const) {
          if (value === undefined) delete p[key];
          else p[key] = value;
        }
      },
      form.scope,
    );
  const stretchX = stretch === "x" || stretch === "both";
  const stretchY = stretch === "y" || stretch === "both";
  const showSize = hasSize || stretchX || stretchY;
  const nearNames: [string, string] = [stretchX ? "左" : "X", stretchY ? "上" : "Y"];
  const farNames: [string, string] = [stretchX ? "右" : "幅", stretchY ? "下" : "高"];
  return (
    <div class="rect-editor" data-control="rect">
      <AnchorPicker
        anchor={own.anchor as string | undefined}
        stretch={stretch}
        stretchable={!props.fixedSize}
        choose={(anchor, nextStretch) => store("アンカー", reanchored(current(), size(), props.parent, anchor, nextStretch, decimals))}
      />
      {stretch !== "both" && (
        <PivotPicker label="基準点" title={PIVOT_TITLE} pivot={own[pivotKey] as string | undefined} choose={(pivot) => store("基準点", repivoted(current(), size(), pivot, decimals))} />
      )}
      <NumberPair
        row={{
          control: "pair",
          label: stretchX || stretchY ? "余白（手前）" : "位置",
          names: nearNames,
          fields: [numberRow(props.rect, "x", "位置x", props.stepSize), numberRow(props.rect, "y", "位置y", props.stepSize)],
        }}
      />
      {showSize && (
        <NumberPair
          row={{
            control: "pair",
            label: stretchX || stretchY ? "余白（奥）" : "大きさ",
            names: farNames,
            fields: [numberRow(props.rect, "w", "幅", props.stepSize), numberRow(props.rect, "h", "高さ", props.stepSize)],
          }}
        />
      )}
    </div>
  );
}
