import { describe, expect, it } from "vitest";

import type { ProjectDoc, SceneDoc } from "../../engine/content/types";
import { pictureUses } from "./pictureUses";

describe("pictureUses", () => {
  it("names each place that draws a picture once, wherever in it the id sits, and leaves unused pictures out", () => {
    const project = {
      buttonImage: "common/button",
      ui: { dialogs: [{ id: "dlg", panel: "common/panel" }], windows: [{ id: "menu", title: "メニュー", layers: [{ variants: ["common/button"] }] }] },
    } as unknown as ProjectDoc;
    const scenes = [
      {
        id: "wheel",
        title: "ろくろ",
        windows: [
          { id: "wheel_main", title: "", layers: [{ variants: ["wheel/pot", { id: "wheel/pot", x: 2 }] }], views: [{ layers: [{ variants: ["wheel/bg"] }] }] },
        ],
      },
    ] as unknown as SceneDoc[];
    const uses = pictureUses(project, scenes, ["common/button", "common/panel", "wheel/pot", "wheel/bg", "wheel/unused"]);
    expect(Object.fromEntries(uses)).toEqual({
      "common/button": ["プロジェクト", "共通 / メニュー"],
      "common/panel": ["プロジェクト"],
      "wheel/pot": ["ろくろ / wheel_main"],
      "wheel/bg": ["ろくろ / wheel_main"],
    });
  });
});
