import type { StudioStore } from "../store/StudioStore";
import { freshId, idsIn } from "./freshId";
import { inRange } from "./listMoves";
import { step } from "./step";

export function addCommand(store: StudioStore): string | undefined {
  return step(store, "コマンドを追加", () => {
    const scene = store.scene;
    if (!scene) return undefined;
    return () => {
      const commands = (scene.commands ??= []);
      const id = freshId("cmd", idsIn(commands));
      commands.push({ id, label: "新しいコマンド", action: scene.actions[0]?.id ?? "" });
      store.setSelection({ kind: "command", id });
      return id;
    };
  });
}

export function removeCommand(store: StudioStore, id: string): void {
  step(store, "コマンドを削除", () => {
    const commands = store.scene?.commands;
    const index = (commands ?? []).findIndex((command) => command.id === id);
    if (!inRange(commands, index)) return undefined;
    return () => {
      commands.splice(index, 1);
    };
  });
}
