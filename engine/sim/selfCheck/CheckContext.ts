import type { RunOutcome } from "../ActionRunner";
import type { HeadlessGame } from "../HeadlessGame";

export interface CheckResult {
  name: string;
  pass: boolean;
  /** What was seen, for the report; empty when there is nothing to add. */
  detail: string;
}

/** What the suite needs of a running game: the headless game, or the scene runtime built on it. */
export type CheckedGame = Pick<HeadlessGame, "project" | "scene" | "world" | "actions" | "reset" | "handReset" | "availableCommands">;

const DEFAULT_TOLERANCE = 0.000001;

/** The helpers every check group is written with, collecting results in the order the checks run. */
export class CheckContext {
  readonly game: CheckedGame;
  readonly results: CheckResult[];

  constructor(game: CheckedGame, results: CheckResult[] = []) {
    this.game = game;
    this.results = results;
  }

  get world(): CheckedGame["world"] {
    return this.game.world;
  }

  check(name: string, pass: boolean, detail = ""): void {
    this.results.push({ name, pass, detail });
  }

  near(a: number, b: number, tolerance = DEFAULT_TOLERANCE): boolean {
    return Math.abs(a - b) < tolerance;
  }

  /** The game's full restart: World reset and a fresh ActionRunner state. */
  reset(): void {
    this.game.reset();
  }

  /** Runs an action as auto-repeat would: no click pause, not past a lock, not a player touch. */
  run(actionId: string, windowId: string): RunOutcome {
    return this.game.actions.run(actionId, windowId);
  }

  /** Labels of the command-menu entries the player could choose now. */
  cmds(): string[] {
    return this.game.availableCommands().map((entry) => entry.label);
  }
}
