import { EditOps } from "../ops/EditOps";
import type { StudioStore } from "../store/StudioStore";
import { audioRows, difficultyRows, flagRows, gaugeRows, paramRows, projectRow, sceneRows, settingRows, stateRows } from "./projectRows";
import { recordingRows } from "./recordingRows";
import type { RowContext } from "./RowContext";
import { actionRows, commandRows, commonUiRows, dialogueRows, reactionRows, sceneWindowRows } from "./sceneSectionRows";
import { SECTION_TITLES, type SectionKey } from "./treeSections";
import type { TreeRow } from "./TreeRow";

export interface TreeSection {
  key: SectionKey;
  title: string;
  count?: number;
  add?: () => void;
  rows: TreeRow[];
}

interface SectionPlan {
  key: SectionKey;
  count?: (store: StudioStore) => number;
  add?: (store: StudioStore) => unknown;
  rows: (context: RowContext) => TreeRow[];
}

const PROJECT_PLANS: SectionPlan[] = [
  { key: "prj", rows: projectRow },
  { key: "scn", count: (store) => store.scenes.length, add: (store) => EditOps.addScene(store), rows: sceneRows },
  { key: "gau", count: (store) => store.project.gauges.length, add: (store) => EditOps.addGauge(store), rows: gaugeRows },
  { key: "stt", count: (store) => store.project.states.length, add: (store) => EditOps.addState(store), rows: stateRows },
  { key: "flg", count: (store) => store.project.flags.length, add: (store) => EditOps.addFlag(store), rows: flagRows },
  { key: "prm", count: (store) => store.project.params?.length ?? 0, add: (store) => EditOps.addParam(store), rows: paramRows },
  { key: "set", count: (store) => store.project.settings?.length ?? 0, add: (store) => EditOps.addSetting(store), rows: settingRows },
  { key: "dif", count: (store) => store.project.difficulties.length, add: (store) => EditOps.addDifficulty(store), rows: difficultyRows },
  { key: "aud", count: (store) => store.project.audio?.length ?? 0, add: (store) => EditOps.addAudio(store), rows: audioRows },
  { key: "rec", rows: recordingRows },
];

const SCENE_PLANS: SectionPlan[] = [
  { key: "win", count: (store) => store.scene?.windows.length ?? 0, add: (store) => EditOps.addWindow(store), rows: sceneWindowRows },
  { key: "cmd", count: (store) => store.scene?.commands?.length ?? 0, add: (store) => EditOps.addCommand(store), rows: commandRows },
  { key: "act", count: (store) => store.scene?.actions.length ?? 0, add: (store) => EditOps.addAction(store), rows: actionRows },
  { key: "rct", count: (store) => store.scene?.reactions.length ?? 0, add: (store) => EditOps.addReaction(store), rows: reactionRows },
  { key: "dlg", count: (store) => store.scene?.dialogues.length ?? 0, add: (store) => EditOps.addDialogue(store), rows: dialogueRows },
];

const UI_PLAN: SectionPlan = { key: "ui", add: (store) => EditOps.addDialog(store), rows: commonUiRows };

/** Sections whose rows are not built while folded: a folded section costs its head only. */
function build(context: RowContext, plans: readonly SectionPlan[]): TreeSection[] {
  const { store } = context;
  return plans.map((plan) => ({
    key: plan.key,
    title: SECTION_TITLES[plan.key],
    count: plan.count?.(store),
    add: plan.add && (() => void plan.add!(store)),
    rows: context.isFolded(plan.key) ? [] : plan.rows(context),
  }));
}

/** The sections built from the project document alone, rebuilt when `projectCommit` changes. */
export function projectSections(context: RowContext): { head: TreeSection[]; tail: TreeSection[] } {
  return { head: build(context, PROJECT_PLANS), tail: build(context, [UI_PLAN]) };
}

/** The sections of the active scene, rebuilt when `commit` changes. */
export function sceneSections(context: RowContext): TreeSection[] {
  return build(context, SCENE_PLANS);
}
