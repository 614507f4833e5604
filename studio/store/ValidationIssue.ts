import type { ReferenceSite } from "../../engine/content/references/ReferenceSite";

/** One finding of the content validator, as the store keeps it for the validation panel. */
export interface ValidationIssue {
  level: "error" | "warn";
  where: string;
  message: string;
  site?: ReferenceSite;
}
