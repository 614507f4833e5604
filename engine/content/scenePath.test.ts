import { expect, it } from "vitest";
import { scenePath } from "./scenePath";
import type { ProjectDoc, SceneDoc } from "./types";

it("uses the project's path at the index, else a file named after the scene id", () => {
  const project = { scenes: ["scenes/opening.json"] } as ProjectDoc;
  const scene = { id: "kiln" } as SceneDoc;
  expect(scenePath(project, 0, scene)).toBe("scenes/opening.json");
  expect(scenePath(project, 1, scene)).toBe("scenes/kiln.json");
});
