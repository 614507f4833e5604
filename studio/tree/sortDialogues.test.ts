import { expect, it } from "vitest";

import type { DialogueDoc } from "../../engine/content/types";
import { dialoguesInIdOrder } from "./sortDialogues";

it("sorts by the number an id ends in, ids without one last, equal keys in their order", () => {
  const dialogues = ["talk_10", "intro", "talk_2", "outro", "b_2"].map((id): DialogueDoc => ({ id, lines: [] }));
  expect(dialoguesInIdOrder(dialogues).map((dialogue) => dialogue.id)).toEqual(["talk_2", "b_2", "talk_10", "intro", "outro"]);
});
