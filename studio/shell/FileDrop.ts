import type { StudioStore } from "../store/StudioStore";
import { EditOps } from "../ops/EditOps";
import { carriesFiles, draggedPicture, importGroup, PICTURE_DRAG_TYPE, takeDroppedFiles } from "../pickers/importPictures";
import type { Preview } from "../canvas/Preview";
import { dropPlace } from "./dropPlace";

/**
 * Files dropped on the studio window from a file manager. Places that take a drop of their own (a picture
 * slot, the open picker, a tree row) handle it first and mark it handled; what falls on the stage becomes
 * picture layers at the drop point in the window under it, and anywhere else the files are only taken in.
 */
export class FileDrop {
  constructor(
    private readonly studio: StudioStore,
    private readonly preview: Preview,
    private readonly fail: (error: unknown) => void,
  ) {
    this.listen("dragover", (event) => {
      if (!carriesFiles(event) && !event.dataTransfer?.types.includes(PICTURE_DRAG_TYPE)) return;
      // Without this the web view would open the file in place of the studio.
      event.preventDefault();
      if (event.dataTransfer) event.dataTransfer.dropEffect = "copy";
    });
    this.listen("drop", (event) => {
      if (event.defaultPrevented) return;
      const shelved = draggedPicture(event);
      if (shelved !== null) {
        event.preventDefault();
        this.placeOnStage(event, [shelved]);
        return;
      }
      if (!carriesFiles(event)) return;
      event.preventDefault();
      void this.drop(event).catch(this.fail);
    });
  }

  /** For the studio's whole life: the window is the page's only one. */
  private listen(type: "dragover" | "drop", handler: (event: DragEvent) => void): void {
    window.addEventListener(type, (event) => handler(event));
  }

  private async drop(event: DragEvent): Promise<void> {
    const onStage = event.target instanceof Node && this.preview.canvas.contains(event.target);
    if (onStage) return this.dropOnStage(event);
    const row = event.target instanceof Element ? event.target.closest<HTMLElement>(".tree-row[data-key]") : null;
    const place = dropPlace(row?.dataset.key, this.studio.scenes, this.studio.scene);
    const taken = await takeDroppedFiles(place.group);
    if (!taken || taken.sounds.length === 0 || (!place.reactionId && !place.registerSounds)) return;
    EditOps.addSoundFiles(this.studio, taken.sounds, place.reactionId);
  }

  private async dropOnStage(event: DragEvent): Promise<void> {
    const point = this.canvasPoint(event);
    const window = point ? this.studio.windowById(point.windowId) : undefined;
    const common = window !== undefined && !(this.studio.scene?.windows.includes(window) ?? false);
    const taken = await takeDroppedFiles(common ? "common" : importGroup(this.studio.scene));
    if (taken) this.placeOnStage(event, taken.pictures.map((picture) => picture.id));
  }

  /** Picture layers at the drop point in the window under it, in the box that window shows. */
  private placeOnStage(event: DragEvent, pictureIds: string[]): void {
    if (!(event.target instanceof Node && this.preview.canvas.contains(event.target))) return;
    const point = this.canvasPoint(event);
    const window = point ? this.studio.windowById(point.windowId) : undefined;
    if (!point || !window || pictureIds.length === 0) return;
    // A window showing one of its views draws that view's layers, not its own.
    const viewId = this.preview.engine?.activeViewId(window);
    const viewIndex = viewId === undefined ? -1 : (window.views ?? []).findIndex((view) => view.id === viewId);
    EditOps.addPictureLayers(
      this.studio,
      point.windowId,
      point,
      pictureIds,
      viewIndex < 0 ? undefined : viewIndex,
    );
  }

  /** The window under the drop and the point in its canvas units. */
  private canvasPoint(event: DragEvent): { windowId: string; x: number; y: number } | null {
    const { x, y } = this.preview.surfacePoint(event.clientX, event.clientY);
    return this.preview.engine?.toCanvas(x, y, this.preview.surface) ?? null;
  }
}
