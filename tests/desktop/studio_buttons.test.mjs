// Buttons of the real window pressed with the real pointer where they are drawn: the tree's "+" and
// "×" at every scroll position of the tree, also near its right edge where the scroll bar lies; the
// picture picker's tiles, with the picture under the pointer shown large; and the text of every kind of
// select drawn in the middle of its box in both themes.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { inkOffsets } from "./drawn_ink.mjs";
import { studioOnSample } from "./studio_session.mjs";
import { removeTestFolder } from "./test_folder.mjs";

let root;
let studio;

before(async () => {
  ({ root, studio } = await studioOnSample("pokira-tree-"));
});

after(async () => {
  await studio?.stop();
  if (root) await removeTestFolder(root);
});

// The tree draws only the rows in view, so a section's size is read from its head's count.
const rowsOf = `return Number(document.querySelector('.tree-section[data-section="' + arguments[0] + '"] .section-head .badge').textContent)`;
const rowCount = (key, accept) => studio.waitFor(rowsOf, accept, 5_000, [key]);

test("a section's add button and a row's delete button work with the tree scrolled", async () => {
  await studio.pressAt(`return document.querySelector('.tree-pane [title="すべて開く"]')`);
  const scrolls = await studio.waitFor(
    `const body = document.querySelector(".tree-body"); return body.scrollHeight > body.clientHeight + 200 ? true : null`,
    Boolean,
  );
  assert.equal(scrolls, true, "the opened tree is taller than its pane");
  // The last section with an add button and a count: reaching it scrolls the tree.
  const key = await studio.execute(`const heads = [...document.querySelectorAll(".tree-section")].filter((section) => section.querySelector('.section-head [title="追加"]') && section.querySelector(".section-head .badge"));
    return heads[heads.length - 1].dataset.section`);
  const before = await studio.execute(rowsOf, [key]);
  await studio.pressAt(`return document.querySelector('.tree-section[data-section="' + arguments[0] + '"] .section-head [title="追加"]')`, [key]);
  await studio.waitFor(`return document.querySelector(".tree-body").scrollTop > 0 ? true : null`, Boolean);
  assert.ok((await rowCount(key, (count) => count > before)) > before);
  // The row made is selected, so its buttons show; its delete button sits at the pane's right edge.
  // The studio asks before it removes (the host's own question, answered here by the automation).
  assert.deepEqual(await studio.invoke("automation_queue_answer", { kind: "yesno", value: "yes" }), { value: null });
  // By its look, not its title: the shell's tooltip takes the title away while the pointer is over it.
  const removed = await studio.pressAt(`return document.querySelector('.tree-row.selected .row-actions .danger')`);
  const edge = await studio.execute(`return document.querySelector(".tree-body").getBoundingClientRect().right`);
  assert.ok(edge - removed.x < 40, JSON.stringify({ edge, removed }));
  assert.equal(await rowCount(key, (count) => count === before), before);
});

test("the picture picker shows the picture under the pointer large, and a press on a tile picks it", async () => {
  await studio.execute(`const { studio } = window.pokira; studio.selectScene(0); studio.setSelection({ kind: "layer", windowId: "title_main", index: 0 })`);
  // The layer's own form, not the last selection's, before the press.
  await studio.waitFor(`return document.querySelector('.form[data-kind="layer"] .variants .slot-value')?.textContent === "title/logo" ? true : null`, Boolean);
  // In the middle of its pane, and pressed only once nothing else is drawn over its middle.
  const slot = await studio.waitFor(
    `const slot = document.querySelector('.inspector .variants .slot-value');
     slot.scrollIntoView({ block: "center" });
     const box = slot.getBoundingClientRect();
     const at = { x: Math.round(box.left + box.width / 2), y: Math.round(box.top + box.height / 2) };
     return document.elementFromPoint(at.x, at.y) === slot ? at : null;`,
    (value) => value !== null,
  );
  await studio.pointer([slot]);
  // The picker lists the project's pictures with their thumbnails; two shared cores take their time.
  await studio.waitFor(`return document.querySelectorAll(".picture-grid .picture").length > 1 ? true : null`, Boolean, 60_000);
  const tile = await studio.execute(`const tiles = [...document.querySelectorAll(".picture-grid .picture")];
    const other = tiles.find((each) => !each.classList.contains("current"));
    const box = other.getBoundingClientRect();
    const name = other.querySelector(".picture-name").getBoundingClientRect();
    const size = other.querySelector(".picture-size").getBoundingClientRect();
    return { id: other.dataset.id, x: Math.round(box.left + box.width / 2), y: Math.round(box.top + box.height / 2), inside: name.bottom <= box.bottom && size.bottom <= box.bottom }`);
  assert.equal(tile.inside, true, "a tile holds its thumbnail, name and size");
  await studio.hover(tile);
  const looked = await studio.waitFor(`return document.querySelector(".picture-look-id")?.textContent ?? null`, (id) => id === tile.id);
  assert.equal(looked, tile.id);
  await studio.pointer([tile]);
  await studio.waitFor(`return document.querySelector(".picture-grid") ? null : true`, Boolean);
  const variant = await studio.execute(`return window.pokira.studio.windowById("title_main").layers[0].variants[0]`);
  assert.equal(typeof variant === "string" ? variant : variant.id, tile.id);
});

test("the scene selector, the test panel's and the inspector's selects draw their text in the middle of their boxes", async () => {
  await studio.execute(`const { studio } = window.pokira; studio.selectScene(1); studio.setSelection({ kind: "gauge", id: "form" })`);
  for (const theme of ["dark", "light"]) {
    await studio.execute(`window.pokira.app.setTheme(arguments[0])`, [theme]);
    await studio.waitFor(`return document.querySelector(".inspector select") && document.querySelector(".test-row select") ? true : null`, Boolean);
    await new Promise((resolve) => setTimeout(resolve, 500));
    const offsets = await inkOffsets(studio, ".scene-select, .test-row select, .inspector select");
    assert.ok(offsets.length >= 3 && offsets.every((offset) => offset !== null && Math.abs(offset) <= 2), JSON.stringify({ theme, offsets }));
  }
});
