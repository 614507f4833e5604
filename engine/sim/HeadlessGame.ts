import type { CommandDoc, ProjectDoc, SceneDoc } from "../content/types";
import { ActionRunner } from "./ActionRunner";
import { isAbsentCondition } from "./condition";
import { identified } from "./definitions";
import { isRecord, numberOr } from "./jsonValues";
import type { RandomSource } from "./random";
import { World } from "./World";

/** A command-menu entry as the player sees it now. */
export interface AvailableCommand {
  command: CommandDoc;
  /** `labelAlt` while the alternative applies (falling back to `label`), else `label`. */
  label: string;
  /** Whether `toggleWhen` holds, so that the entry runs `actionAlt` (falling back to `action`). */
  alternative: boolean;
}

/**
 * One running game without presentation: the World, the ActionRunner wired to it (click pause, stage
 * entry), the scene's command list, scene changes and the restarts. The scene runtime builds drawing,
 * input, audio and fades on top of exactly this; the self-check runs on either.
 */
export class HeadlessGame {
  project: ProjectDoc;
  scene: SceneDoc;
  readonly world: World;
  readonly actions: ActionRunner;

  /** Fails with the World's message when the difficulty (or the project's default one) does not exist. */
  constructor(project: ProjectDoc, scene: SceneDoc, difficultyId?: string, random?: RandomSource) {
    this.project = project;
    this.scene = scene;
    this.world = new World(project, scene, difficultyId);
    this.actions = new ActionRunner(this.world, scene, random);
    this.actions.clickDelayMs = clickDelayOf(project);
    this.world.onStageEnter = (stateId, stage) => {
      const entered = this.world.stateDefs.get(stateId)?.stages?.[stage];
      if (isRecord(entered)) this.actions.runEffects(entered.onEnter);
    };
  }

  /** Makes another scene current: gauges, states and flags start again; settings, params and the difficulty stay. */
  setScene(scene: SceneDoc): void {
    this.scene = scene;
    this.world.refreshDefs(this.project, scene);
    this.actions.load(scene);
    this.actions.clickDelayMs = clickDelayOf(this.project);
    this.world.reset();
  }

  /** The full restart of the running scene; its entry effects do not run again. */
  reset(): void {
    this.world.reset();
    this.actions.load(this.scene);
  }

  /** The hand leaves the clay: states marked for it go back to 0, and nothing is left for auto-repeat to repeat. */
  handReset(): void {
    this.world.handReset();
    this.actions.lastActionByTrack.clear();
    this.actions.lastActionByWindow.clear();
  }

  /** The scene's commands in order, without used-up ones and those whose `unlockWhen` fails. */
  availableCommands(): AvailableCommand[] {
    const available: AvailableCommand[] = [];
    for (const command of identified(this.scene.commands)) {
      if (command.repeat === "consume" && this.world.consumed.has(command.id)) continue;
      if (!this.world.test(command.unlockWhen)) continue;
      // An absent condition holds, but an entry without `toggleWhen` has no alternative to switch to.
      const alternative = !isAbsentCondition(command.toggleWhen) && this.world.test(command.toggleWhen);
      const label = alternative && typeof command.labelAlt === "string" ? command.labelAlt : command.label;
      available.push({ command, label, alternative });
    }
    return available;
  }
}

function clickDelayOf(project: ProjectDoc): number {
  return numberOr(project.reactionDelayMs, 0);
}
