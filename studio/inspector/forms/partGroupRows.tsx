import type { Group, WindowDoc } from "../../../engine/content/types";
import { EditOps } from "../../ops/EditOps";
import { partSelection } from "../../store/Selection";
import type { StudioStore } from "../../store/StudioStore";
import type { FieldRow } from "../fields/FieldRow";

/** The "グループ" section of a layer or a button: which group it belongs to, and making a new one with it. */
export function partGroupRows(store: StudioStore, kind: "layer" | "button", window: WindowDoc, groups: readonly Group[], group: string | undefined, index: number, name: string, viewIndex?: number): FieldRow[] {
  return [
    { control: "section", label: "グループ" },
    {
      control: "custom",
      render: () => (
        // Joining a group moves the part in its list, so this is an operation rather than a key written.
        <div class="field" data-control="opSelect">
          <div class="field-label">属するまとまり</div>
          <select value={group ?? ""} onChange={(event) => EditOps.setPartGroup(store, kind, window.id, index, (event.currentTarget as HTMLSelectElement).value || null, viewIndex)}>
            <option value="">（なし）</option>
            {groups.map((each) => (
              <option key={each.id} value={each.id}>
                {each.name || each.id}
              </option>
            ))}
          </select>
          <div class="inline-line">
            {(["column", "row"] as const).map((direction) => (
              <button type="button" key={direction} title={`${name}を入れた新しいまとまりを作る`} onClick={() => EditOps.addGroup(store, window.id, viewIndex, direction, { kind, index })}>
                ＋ まとめる（{direction === "column" ? "縦" : "横"}）
              </button>
            ))}
          </div>
        </div>
      ),
    },
  ];
}

/** In a group that lays its parts out, the group decides where they go. */
export function laidOutRows(store: StudioStore, window: WindowDoc, group: Group, groupIndex: number, viewIndex?: number): FieldRow[] {
  return [
    { control: "hint", text: `位置はグループ「${group.name || group.id}」が決めます。` },
    {
      control: "custom",
      render: () => (
        <button type="button" onClick={() => store.setSelection(partSelection("group", window.id, groupIndex, viewIndex))}>
          グループを開く
        </button>
      ),
    },
  ];
}
