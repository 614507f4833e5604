import type { RunOutcome } from "../sim/ActionRunner";
import type { GestureEvent } from "./GestureTracker";

/**
 * Told what the player's input set off, for a host that explains a play (the studio's timeline). The engine
 * calls it only where a host cannot see the moment from outside: a gesture matched to its binding, and an
 * action around its run, so that its effects can be read before and after.
 */
export interface PlayObserver {
  gesture(event: GestureEvent, windowId: string): void;
  firing(actionId: string): void;
  fired(actionId: string, windowId: string, outcome: RunOutcome): void;
}
