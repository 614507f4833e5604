import { signal } from "@preact/signals";

import type { ManifestRecord } from "../../engine/content/types";
import { PictureIndex } from "../../engine/content/validation/PictureIndex";
import { unreadableSceneIssue } from "../../engine/content/loadProject";
import { SceneIssues } from "../../engine/content/validation/SceneIssues";
import { validate } from "../../engine/content/validation/validate";
import type { Engine } from "../../engine/runtime/Engine";
import type { CheckResult } from "../../engine/sim/selfCheck/CheckContext";
import { runSelfCheck } from "../../engine/sim/selfCheck/runSelfCheck";
import type { StudioStore } from "../store/StudioStore";

/** Wait after the last change before validating, so that a burst of edits validates once. */
export const REVALIDATE_DELAY_MS = 250;

/** What revalidation reads of the preview at the moment it runs. */
export interface RevalidationSource {
  readonly engine: Engine | null;
  readonly manifest: readonly ManifestRecord[];
  /** The preview is loading the pictures of another scene. */
  readonly switching: boolean;
  readonly editing: boolean;
}

export interface SelfCheckCount {
  passed: number;
  total: number;
}

/**
 * Keeps the store's issues and the self-check count up to date: the content validation runs shortly
 * after the last change, never while the preview is between scenes, and in edit mode the engine's
 * self-check runs with it.
 */
export class Revalidation {
  readonly selfCheck = signal<SelfCheckCount | null>(null);
  private timer: ReturnType<typeof setTimeout> | null = null;
  /** Scenes that did not change since the last run give their issues again. */
  private readonly sceneIssues: SceneIssues;
  private pictures: { manifest: readonly ManifestRecord[]; index: PictureIndex } | null = null;

  constructor(
    private readonly store: StudioStore,
    private readonly source: RevalidationSource,
  ) {
    this.sceneIssues = new SceneIssues((document) => store.documentVersion(document));
  }

  /** Validates `REVALIDATE_DELAY_MS` after the last call. */
  schedule(): void {
    if (this.timer !== null) clearTimeout(this.timer);
    this.timer = setTimeout(() => {
      this.timer = null;
      this.run();
    }, REVALIDATE_DELAY_MS);
  }

  /** Validates now, unless the preview is switching scenes or a dialogue holds it; then it tries again later. */
  run(): void {
    const { engine } = this.source;
    if (!this.store.loaded) return;
    if (this.source.switching || engine?.sceneBusy) {
      this.schedule();
      return;
    }
    if (this.timer !== null) {
      clearTimeout(this.timer);
      this.timer = null;
    }
    const shapeIssues = [...this.store.unreadableScenes.map((scene) => unreadableSceneIssue(scene.path)), ...this.store.loadIssues];
    this.store.setIssues(validate({ project: this.store.project, scenes: this.store.scenes, shapeIssues }, this.pictureIndex(), this.sceneIssues));
    if (engine && this.source.editing) this.checkEngine(engine);
  }

  /** One index per manifest, so that scenes checked against it keep their issues. */
  private pictureIndex(): PictureIndex {
    const { manifest } = this.source;
    if (this.pictures?.manifest !== manifest) this.pictures = { manifest, index: new PictureIndex(manifest) };
    return this.pictures.index;
  }

  /** Runs the engine's self-check (which leaves its world as it was) and keeps its count. */
  checkEngine(engine: Engine): CheckResult[] {
    const results = runSelfCheck(engine);
    this.selfCheck.value = { passed: results.filter((result) => result.pass).length, total: results.length };
    return results;
  }

  dispose(): void {
    if (this.timer !== null) clearTimeout(this.timer);
    this.timer = null;
  }
}
