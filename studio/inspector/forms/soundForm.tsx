import type { Sound } from "../../../engine/content/types";
import { EditOps } from "../../ops/EditOps";
import type { StudioStore } from "../../store/StudioStore";
import { AudioSlot } from "../controls/AudioSlot";
import { VolumeFader } from "../controls/VolumeFader";
import type { FieldRow } from "../fields/FieldRow";
import { recordOf, type RecordRef } from "../fields/RecordRef";
import { previewLink } from "../previewLink";
import { entityRow, idRow, usedByRow } from "./entityHead";

export function soundForm(store: StudioStore, sound: Sound): FieldRow[] {
  const at = recordOf(sound);
  return [
    { control: "section", label: "音源", hint: "読み込めなくてもエラーにはならず、無音で進みます。" },
    idRow("audio", sound.id),
    usedByRow("audio", sound.id),
    ...soundFileRows(at, true),
    { control: "custom", render: () => <VolumeFader at={at} src={sound.src} step="音量" onGain={(gain) => previewLink.setSoundVolume?.(sound.id, gain)} /> },
    {
      control: "number",
      label: "ピッチ揺らぎ",
      at,
      key: "pitchJitter",
      step: "ピッチ揺らぎ",
      stepSize: 0.01,
      min: 0,
      max: 1,
      shown: 0,
      hint: "鳴らすたびに、音の高さをこの割合まで上下に揺らします。",
    },
    entityRow({ word: "音源", refCount: EditOps.refCount(store, "audio", sound.id), duplicate: () => EditOps.duplicateInList(store, "audio", sound.id), remove: () => EditOps.removeAudio(store, sound.id) }),
  ];
}

/** A sound's file and its kind; with `pathText` also the path as text, for a file the picker cannot list. */
export function soundFileRows(at: RecordRef, pathText = false): FieldRow[] {
  return [
    { control: "custom", render: () => <AudioSlot field={{ label: "ファイル", at, key: "src", step: "音源のファイル" }} /> },
    ...(pathText ? [{ control: "text", label: "パス（直接）", at, key: "src", step: "音源のパス", mono: true } satisfies FieldRow] : []),
    {
      control: "select",
      label: "種類",
      at,
      key: "category",
      step: "音源の種類",
      options: [
        { label: "効果音", value: "se" },
        { label: "AMB", value: "amb" },
      ],
    },
  ];
}
