import type { ReactionDoc } from "../../engine/content/types";
import type { StudioStore } from "../store/StudioStore";
import { freshId, idsIn } from "./freshId";
import { step } from "./step";

const NEW_FACE = { pick: [0], holdMs: 1000 };
const NEW_SERIFU = { pick: [""], ms: 1600 };

export function addReaction(store: StudioStore): string | undefined {
  return step(store, "リアクションを追加", () => {
    const scene = store.scene;
    if (!scene) return undefined;
    return () => {
      const id = freshId("react", idsIn(scene.reactions));
      scene.reactions.push({ id, label: "新しいリアクション", face: structuredClone(NEW_FACE), serifu: structuredClone(NEW_SERIFU) });
      store.setSelection({ kind: "reaction", id });
      return id;
    };
  });
}

export function removeReaction(store: StudioStore, id: string): void {
  step(store, "リアクションを削除", () => {
    const reactions = store.scene?.reactions;
    const index = reactions?.findIndex((reaction) => reaction.id === id) ?? -1;
    if (!reactions || index < 0) return undefined;
    return () => {
      reactions.splice(index, 1);
    };
  });
}

function togglePart(reaction: ReactionDoc, part: string): void {
  switch (part) {
    case "face":
      if (reaction.face) delete reaction.face;
      else reaction.face = structuredClone(NEW_FACE);
      return;
    case "serifu":
      if (reaction.serifu) delete reaction.serifu;
      else reaction.serifu = structuredClone(NEW_SERIFU);
      return;
    default:
      if (reaction.se) delete reaction.se;
      else reaction.se = { pick: [] };
  }
}

/** Switches the reaction's face, speech ("serifu") or, for any other part, its sound on or off. */
export function toggleReactionPart(store: StudioStore, reactionId: string, part: string): void {
  step(store, "リアクションの構成を変更", () => {
    const reaction = store.scene?.reactions.find((candidate) => candidate.id === reactionId);
    if (!reaction) return undefined;
    return () => togglePart(reaction, part);
  });
}
