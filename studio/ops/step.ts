import type { StudioStore } from "../store/StudioStore";

/**
 * Runs one named operation as one undo step. `plan` only looks: it finds what the operation works on and
 * returns the change to make, or nothing when there is nothing to do, in which case no step is recorded.
 */
export function step<T>(store: StudioStore, label: string, plan: () => (() => T) | undefined): T | undefined {
  if (!store.loaded) return undefined;
  const change = plan();
  if (!change) return undefined;
  let result: T | undefined;
  store.edit(label, () => {
    result = change();
  });
  return result;
}
