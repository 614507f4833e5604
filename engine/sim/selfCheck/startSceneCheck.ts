import type { CheckContext } from "./CheckContext";

export function startSceneCheck(ctx: CheckContext): void {
  const { project } = ctx.game;
  const startScene = typeof project.startScene === "string" ? project.startScene : "";
  const sceneCount = Array.isArray(project.scenes) ? project.scenes.length : 0;
  ctx.check("最初に出すシーンがある", startScene !== "" && sceneCount > 0, startScene);
}
