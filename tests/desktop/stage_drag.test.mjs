// The studio's canvas in the real executable: a layer of the sample dragged with real pointer actions in
// WebKitGTK lands in the store in one step, and Ctrl+S writes its new position into the scene file.
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { studioOnSample } from "./studio_session.mjs";
import { removeTestFolder } from "./test_folder.mjs";

const WHEEL = 1;

let root;
let studio;
let project;

before(async () => {
  ({ root, project, studio } = await studioOnSample("pokira-stage-"));
});

after(async () => {
  await studio?.stop();
  if (root) await removeTestFolder(root);
});

test("a layer dragged on the canvas is one undo step, and saving writes its new position", async () => {
  // Without snapping, so that the layer moves exactly as far as the pointer.
  await studio.execute(`window.pokira.app.setGrid({ show: false, snap: false, size: 8 }); window.pokira.studio.selectScene(${WHEEL})`);
  await studio.waitFor(
    `const { app, studio } = window.pokira;
     return app.preview.engine.scene === studio.scene && !app.preview.switching ? true : null`,
    Boolean,
  );
  const aim = `const { app } = window.pokira;
    const preview = app.preview;
    const box = preview.canvas.getBoundingClientRect();
    const area = preview.engine.screenArea(preview.surface);
    const k = box.width / preview.surface.w;
    // The ruler of wheel_ruler: canvas point (120, 280) of a window placed at (60, 270) at scale 1.
    return { x: Math.round(box.left + (area.padX + 180 * area.scale) * k), y: Math.round(box.top + (area.padY + 550 * area.scale) * k), perPixel: 1 / (k * area.scale) };`;
  // The same aim twice in a row, a little apart: the layout has settled before the pointer goes there.
  let from = await studio.execute(aim);
  for (let tries = 0; tries < 50; tries++) {
    await new Promise((done) => setTimeout(done, 200));
    const again = await studio.execute(aim);
    if (JSON.stringify(again) === JSON.stringify(from)) break;
    from = again;
  }
  const start = await studio.execute(`return { ...window.pokira.studio.windowById("wheel_ruler").layers[0] }`);
  await studio.command("POST", "/actions", {
    actions: [
      {
        type: "pointer",
        id: "mouse",
        parameters: { pointerType: "mouse" },
        actions: [
          { type: "pointerMove", origin: "viewport", x: from.x, y: from.y, duration: 0 },
          { type: "pointerDown", button: 0 },
          { type: "pointerMove", origin: "viewport", x: from.x + 20, y: from.y + 10, duration: 150 },
          { type: "pointerMove", origin: "viewport", x: from.x + 40, y: from.y + 20, duration: 150 },
          { type: "pointerUp", button: 0 },
        ],
      },
    ],
  });
  const moved = await studio.execute(`const { studio } = window.pokira;
    return { layer: { ...studio.windowById("wheel_ruler").layers[0] }, depth: studio.undoDepth, label: studio.lastEdit, dirty: studio.dirty }`);
  assert.equal(moved.label, "レイヤーを動かす");
  assert.equal(moved.depth, 1);
  assert.ok(Math.abs(moved.layer.x - (start.x + Math.round(40 * from.perPixel))) <= 1, JSON.stringify({ start, moved, from }));
  assert.ok(Math.abs(moved.layer.y - (start.y + Math.round(20 * from.perPixel))) <= 1, JSON.stringify({ start, moved, from }));

  await studio.execute("document.activeElement?.blur(); document.body.focus();");
  await studio.command("POST", "/actions", {
    actions: [{ type: "key", id: "keyboard", actions: [
      { type: "keyDown", value: "\uE009" }, { type: "keyDown", value: "s" }, { type: "keyUp", value: "s" }, { type: "keyUp", value: "\uE009" },
    ] }],
  });
  await studio.waitFor(`return window.pokira.studio.dirty ? null : true`, Boolean);
  const saved = JSON.parse(await readFile(join(project, "scenes", "wheel.json"), "utf8"));
  const ruler = saved.windows.find((window) => window.id === "wheel_ruler").layers[0];
  assert.deepEqual({ x: ruler.x, y: ruler.y }, { x: moved.layer.x, y: moved.layer.y });
});
