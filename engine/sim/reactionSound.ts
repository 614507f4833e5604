import { pickIndex, type RandomSource } from "./random";

/** Per-reaction memory of earlier choices: the next index for "sequence", the last sound for "random-distinct". */
export interface SoundMemory {
  seCursors: Map<string, number>;
  seLast: Map<string, string>;
}

/**
 * Which of a reaction's sounds play, by its `order`: "chain" queues the whole list, "sequence" walks it,
 * "random-distinct" avoids the previous choice, anything else picks uniformly. `pick` is not empty.
 */
export function chooseReactionSound(
  reactionId: string,
  pick: readonly string[],
  order: unknown,
  memory: SoundMemory,
  random: RandomSource,
): { chain: string[] } | { single: string } {
  switch (order) {
    case "chain":
      return { chain: [...pick] };
    case "sequence": {
      const cursor = memory.seCursors.get(reactionId) ?? 0;
      memory.seCursors.set(reactionId, cursor + 1);
      return { single: pick[cursor % pick.length] };
    }
    case "random-distinct": {
      const last = memory.seLast.get(reactionId);
      const others = pick.filter((id) => id !== last);
      const choices = others.length > 0 ? others : pick;
      const chosen = choices[pickIndex(random, choices.length)];
      memory.seLast.set(reactionId, chosen);
      return { single: chosen };
    }
    default:
      return { single: pick[pickIndex(random, pick.length)] };
  }
}
