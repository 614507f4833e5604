import type { Size } from "../../content/types";
import type { FrameView } from "./FrameView";
import { dialogById, type Overlay } from "../uiPanels";
import { drawUILayout, type PanelPictures } from "./drawUILayout";
import { loadedPicture } from "./loadedPicture";
import type { Painter } from "./Painter";

/** A dialog's own frame, buttons and title icon, buttons falling back to the project's; a confirmation's from the confirm look. */
function panelPictures(engine: FrameView, overlay: Overlay): PanelPictures {
  const { project, textureStore } = engine;
  switch (overlay.kind) {
    case "dialog": {
      const dialog = dialogById(project, overlay.id);
      return {
        frame: loadedPicture(textureStore, dialog?.frameImage),
        button: loadedPicture(textureStore, dialog?.buttonImage ?? project.buttonImage),
        titleIcon: loadedPicture(textureStore, dialog?.titleIcon),
      };
    }
    case "confirm": {
      const look = engine.confirmDef;
      return {
        frame: loadedPicture(textureStore, look.frameImage ?? project.confirmFrameImage),
        button: loadedPicture(textureStore, look.buttonImage ?? project.buttonImage),
      };
    }
  }
}

/** Every open dialog and confirmation from the bottom up; only the top one shows the pointer's hover. */
export function drawPanels(engine: FrameView, painter: Painter, viewport: Size): void {
  const alpha = engine.playing ? engine.overlayFade : 1;
  const top = engine.overlay;
  for (const overlay of engine.overlays) {
    const layout = engine.layoutOf(overlay);
    if (!layout) continue;
    drawUILayout(painter, layout, viewport, panelPictures(engine, overlay), alpha, {
      virtual: engine.project.meta,
      text: engine.text,
      pictures: engine.textureStore,
      hoveredKey: overlay === top ? engine.hoverUi : null,
    });
  }
}
