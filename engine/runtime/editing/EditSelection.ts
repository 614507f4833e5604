/** A studio selection (set by the studio's canvas every frame). */
export interface EditSelection {
  kind: "window" | "view" | "group" | "layer" | "hotspot" | "button" | "slider" | "gauge";
  windowId?: string;
  index?: number;
  viewIndex?: number;
  id?: string;
}
