import type { JsonRecord } from "../../sim/jsonValues";
import type { ValidationIssue } from "./issue";
import type { PictureIndex } from "./PictureIndex";
import { checkScene } from "./sceneRules";
import { checkSceneTextLengths } from "./textRules";
import type { ValidationContext } from "./ValidationContext";

type SceneCheck = (context: ValidationContext, scene: JsonRecord, index: number) => void;

/** What one scene's issues were found against, and the issues. */
interface Kept {
  version: number;
  index: number;
  around: string;
  pictures: PictureIndex;
  checks?: readonly ValidationIssue[];
  texts?: readonly ValidationIssue[];
}

/**
 * The issues of each scene from the runs before, for a validation that costs what changed: a scene is
 * checked again only when its document, its place in the list, the project, the pictures or the scene ids
 * (which other scenes refer to) changed since its issues were found.
 */
export class SceneIssues {
  private readonly kept = new WeakMap<object, Kept>();

  /** `versionOf` changes whenever a document's content does (the studio store's document versions). */
  constructor(private readonly versionOf: (document: object) => number) {}

  /** The scene checks of one run. */
  begin(context: ValidationContext): { checks: SceneCheck; texts: SceneCheck } {
    const around = `${this.versionOf(context.project)}\u0001${[...context.sceneIds].join("\u0000")}`;
    const replay = (part: "checks" | "texts", check: SceneCheck): SceneCheck => (run, scene, index) => {
      const version = this.versionOf(scene);
      let kept = this.kept.get(scene);
      if (!kept || kept.version !== version || kept.index !== index || kept.around !== around || kept.pictures !== run.pictures) {
        kept = { version, index, around, pictures: run.pictures };
        this.kept.set(scene, kept);
      }
      const found = kept[part];
      if (found) {
        run.issues.all.push(...found);
        return;
      }
      const from = run.issues.all.length;
      check(run, scene, index);
      kept[part] = run.issues.all.slice(from);
    };
    return { checks: replay("checks", checkScene), texts: replay("texts", checkSceneTextLengths) };
  }
}
