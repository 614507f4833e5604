/** Owners that hold references, as the reference walk reports them. */
export type WalkSiteAt =
  | "project"
  | "gauge"
  | "state"
  | "ui"
  | "dialog"
  | "scene"
  | "window"
  | "group"
  | "layer"
  | "button"
  | "hotspot"
  | "slider"
  | "command"
  | "action"
  | "reaction"
  | "dialogue";

/** Validation issues also name these places; going to a site accepts every one of them. */
export type SiteAt = WalkSiteAt | "difficulty" | "param";

/** Where a reference (or a validation issue) was found. */
export interface ReferenceSite {
  at: SiteAt;
  id?: string;
  sceneId?: string;
  windowId?: string;
  index?: number;
  viewIndex?: number;
}

/** A site with the words the used-by list shows for it. */
export interface LabelledSite {
  site: ReferenceSite;
  label: string;
}
