import type { ProjectDoc, UiDoc } from "../../engine/content/types";

/** The project's common UI, created (with its required dialog list) by the first operation that adds to it. */
export function projectUi(project: ProjectDoc): UiDoc {
  return (project.ui ??= { dialogs: [] });
}
