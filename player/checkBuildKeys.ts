import type { Engine } from "../engine/runtime/Engine";
import { jumpTo } from "./jumpTo";

/** What the check-build keys drive in the player. */
export interface CheckBuildTools {
  toggleHud(): void;
  toggleDebugPanel(): void;
  startBench(show?: boolean): void;
  showSelfTest(): void;
  showBench(text: string): void;
  closeBench(): void;
}

const JUMPS: Record<string, number> = { "1": 0, "2": 15, "3": 35, "4": 55, "5": 75, "6": 99 };
const NUDGE = 1;
const NUDGE_FAST = 10;

/** The alignment mode's keys; true when the key was one of them. */
function alignmentKey(engine: Engine, key: string, shift: boolean): boolean {
  const step = shift ? NUDGE_FAST : NUDGE;
  switch (key) {
    case "tab":
      engine.cycleAlignTarget(shift ? -1 : 1);
      return true;
    case "arrowleft":
      engine.nudgeAlign(-step, 0);
      return true;
    case "arrowright":
      engine.nudgeAlign(step, 0);
      return true;
    case "arrowup":
      engine.nudgeAlign(0, -step);
      return true;
    case "arrowdown":
      engine.nudgeAlign(0, step);
      return true;
    case "[":
      engine.cycleAlignVariant(-1);
      return true;
    case "]":
      engine.cycleAlignVariant(1);
      return true;
    default:
      return false;
  }
}

function dumpAlignment(tools: CheckBuildTools, engine: Engine): void {
  const text = engine.dumpAlignment();
  console.info(text);
  void globalThis.navigator?.clipboard?.writeText(text).catch(() => undefined);
  tools.showBench(text);
}

/**
 * The author's keys of a check build; true when the key did something. Only the space bar works in every
 * build. Keys held with Ctrl, Alt or Meta are the system's and the page's (Ctrl+C copies), never ours.
 */
export function handleCheckBuildKey(
  tools: CheckBuildTools,
  engine: Engine,
  event: Pick<KeyboardEvent, "key" | "shiftKey" | "ctrlKey" | "altKey" | "metaKey">,
): boolean {
  if (event.ctrlKey || event.altKey || event.metaKey) return false;
  const key = event.key.toLowerCase();
  if (engine.aligning && alignmentKey(engine, key, event.shiftKey)) return true;
  const jump = JUMPS[key];
  if (jump !== undefined) {
    jumpTo(engine, jump);
    return true;
  }
  switch (key) {
    case "r":
      engine.handReset();
      return true;
    case "n":
      engine.reset();
      return true;
    case "c":
      engine.tintEnabled = !engine.tintEnabled;
      return true;
    case "v":
      engine.showHotspots = !engine.showHotspots;
      return true;
    case "h":
      tools.toggleHud();
      return true;
    case "g":
      tools.toggleDebugPanel();
      return true;
    case "b":
      tools.startBench(true);
      return true;
    case "t":
      tools.showSelfTest();
      return true;
    case "a":
      engine.aligning = !engine.aligning;
      engine.showHotspots = engine.aligning;
      return true;
    case "d":
      if (!engine.aligning) return false;
      dumpAlignment(tools, engine);
      return true;
    case "escape":
      tools.closeBench();
      return true;
    case "=":
    case "+":
      engine.stepLevel(1);
      return true;
    case "-":
      engine.stepLevel(-1);
      return true;
    default:
      return false;
  }
}
