import type { PassingRemarks, RemarkLine } from "../content/types";
import { dialogueLines } from "../sim/Conversation";
import { isFiniteNumber, isRecord } from "../sim/jsonValues";
import { showFace } from "../sim/Presentation";
import { pickIndex } from "../sim/random";
import type { EngineState } from "./EngineState";
import { listOf } from "./layout/documentValues";

/** What passing remarks read of the engine and change in it. */
export type RemarkState = Pick<
  EngineState,
  "actions" | "dialogueActive" | "playing" | "random" | "scene" | "vapors" | "world"
>;

export type RemarkTrigger = "click" | "stroke";

const DEFAULT_HOLD_MS = 5000;
const DEFAULT_COOLDOWN_MS = 1000;

/**
 * After a touch or a completed auto stroke, each speech frame with remark pools may show a short line.
 * A frame keeps quiet while its remark shows; a pool's `range` larger than its lines leaves room for silence.
 */
export function tryVaporSerifu(engine: RemarkState, trigger: RemarkTrigger): void {
  const { world, scene } = engine;
  if (!engine.playing || engine.dialogueActive) return;
  if (scene.vaporSuppressWhen !== undefined && scene.vaporSuppressWhen !== null && world.test(scene.vaporSuppressWhen)) return;
  const now = world.time;
  listOf(scene.serifuFrames).forEach((frame, index) => {
    const vapor: PassingRemarks | undefined = isRecord(frame) && isRecord(frame.vapor) ? frame.vapor : undefined;
    if (!vapor || listOf(vapor.pools).length === 0) return;
    const frameTrigger = vapor.trigger ?? "both";
    if (frameTrigger !== "both" && frameTrigger !== trigger) return;
    const showing = engine.vapors.get(index);
    if (showing && now < showing.until) return;
    const pool = listOf(vapor.pools).find((candidate) => isRecord(candidate) && world.test(candidate.when));
    const range = pool && isFiniteNumber(pool.range) ? pool.range : 0;
    if (!pool || range <= 0) {
      engine.vapors.delete(index);
      return;
    }
    const line: RemarkLine | undefined = listOf(pool.lines)[Math.floor(engine.random() * range)];
    const text = line && isRecord(line) && world.test(line.when) ? remarkText(engine, line) : "";
    if (!line || text.trim() === "") {
      engine.vapors.delete(index);
      return;
    }
    const until = now + (isFiniteNumber(vapor.holdMs) ? vapor.holdMs : DEFAULT_HOLD_MS);
    const cooldown = isFiniteNumber(vapor.cooldownMs) ? vapor.cooldownMs : DEFAULT_COOLDOWN_MS;
    engine.vapors.set(index, { text, until, cooldownUntil: now + cooldown });
    if (isFiniteNumber(line.face)) showFace(engine.actions.active, line.face, until);
    for (const part of listOf(pool.faceParts)) {
      const options = isRecord(part) ? listOf(part.options) : [];
      if (options.length > 0) world.setState(part.state, options[pickIndex(engine.random, options.length)]!);
    }
  });
}

function remarkText(engine: RemarkState, line: RemarkLine): string {
  if (typeof line.serifu === "string") {
    const doc = engine.actions.dialogues.get(line.serifu);
    const first = doc ? dialogueLines(doc)[0] : undefined;
    if (first && typeof first.text === "string") return first.text;
  }
  return typeof line.text === "string" ? line.text : "";
}
