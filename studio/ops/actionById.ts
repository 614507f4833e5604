import type { ActionDoc } from "../../engine/content/types";
import type { StudioStore } from "../store/StudioStore";

export function actionById(store: StudioStore, id: string): ActionDoc | undefined {
  return store.scene?.actions.find((action) => action.id === id);
}
