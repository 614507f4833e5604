export type IssueLevel = "error" | "warn";

export type SiteKind =
  | "project"
  | "difficulty"
  | "gauge"
  | "state"
  | "param"
  | "ui"
  | "dialog"
  | "window"
  | "group"
  | "layer"
  | "button"
  | "hotspot"
  | "slider"
  | "scene"
  | "command"
  | "action"
  | "reaction"
  | "dialogue";

/** The machine-readable place of an issue, for the studio's jump to it. */
export interface IssueSite {
  at: SiteKind;
  id?: string;
  /** The empty string for common windows. */
  sceneId?: string;
  windowId?: string;
  /** Position in its list. */
  index?: number;
  /** Set when the item lies in a view of its window. */
  viewIndex?: number;
}

export interface ValidationIssue {
  level: IssueLevel;
  where: string;
  message: string;
  site?: IssueSite;
}

/** The place text and site that issues raised while checking one item carry. */
export interface Place {
  where: string;
  site: IssueSite;
}

/** Collects issues in the order the rules raise them. */
export class IssueList {
  readonly all: ValidationIssue[] = [];

  error(place: Place, message: string): void {
    this.all.push({ level: "error", where: place.where, message, site: place.site });
  }

  warn(place: Place, message: string): void {
    this.all.push({ level: "warn", where: place.where, message, site: place.site });
  }
}
