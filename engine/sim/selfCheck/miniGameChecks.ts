import { HeadlessGame } from "../HeadlessGame";
import { CheckContext } from "./CheckContext";
import { miniProject } from "./miniProject";

const WINDOW = "w";

/** Conversation and level-up mechanics on the built-in mini game, whatever game is loaded. */
export function miniGameChecks(ctx: CheckContext): void {
  const { project, scene } = miniProject();
  const mini = new CheckContext(new HeadlessGame(project, scene), ctx.results);
  const { world, actions } = mini.game;
  const bubbleText = () => [...actions.active.bubbles.values()].map((bubble) => bubble.text).join("|");

  const started = mini.run("talkbtn", WINDOW);
  mini.check("会話: ボタンで開始", started === "executed" && actions.dialogueActive, `outcome=${started}`);
  mini.check("会話: 1行目を表示", bubbleText().includes("one"));
  mini.check("会話中は操作ロック", world.isLocked, `lock=${world.isLocked}`);
  mini.check("会話中はアクション拒否", mini.run("talkbtn", WINDOW) === "locked");
  actions.advanceDialogue();
  mini.check("会話: 2行目へ送り", bubbleText().includes("two"));
  actions.advanceDialogue();
  mini.check("会話: 終了で解除", !actions.dialogueActive && !world.dialogueLock);
  mini.check("レベルアップ実行", mini.run("levelup", WINDOW) === "executed");
  mini.check("レベルアップで自動会話", actions.dialogueActive && bubbleText().includes("level up!"));
}
