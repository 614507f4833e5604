import type { ReferenceSite } from "../../engine/content/references/ReferenceSite";

/** What a row of the play timeline tells of; the filter offers each. */
export type RowKind = "gesture" | "action" | "effect" | "threshold" | "stage" | "speech" | "scene" | "random" | "miss";

export const ROW_KIND_LABELS: Record<RowKind, string> = {
  gesture: "操作",
  action: "アクション",
  effect: "効果",
  threshold: "しきい値",
  stage: "段階",
  speech: "会話・せりふ",
  scene: "シーン",
  random: "乱数",
  miss: "空振り",
};

/** One thing that happened in the play. */
export interface TimelineRow {
  /** Counts every row ever added, so the view keys rows that the ring has moved. */
  seq: number;
  /** Play time in milliseconds since the play began, across scenes. */
  at: number;
  kind: RowKind;
  text: string;
  /** A refused action's reason, and the like: shown under the text. */
  detail?: string;
  tone?: "good" | "bad";
  /** The gauge or state the row concerns, for the filter. */
  subject?: string;
  /** Where pressing the row leads. */
  site?: ReferenceSite;
}
