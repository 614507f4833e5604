import type { FontRecord, ManifestRecord } from "../../../engine/content/types";
import type { EditScope } from "../../store/HistoryEntry";
import { findBox } from "../../ops/box";
import type { BoxPartKind, Selection } from "../../store/Selection";
import type { StudioStore } from "../../store/StudioStore";
import type { FieldRow } from "../fields/FieldRow";
import { actionForm } from "./actionForm";
import { buttonForm } from "./buttonForm";
import { groupForm } from "./groupForm";
import { hotspotForm } from "./hotspotForm";
import { layerForm } from "./layerForm";
import { sliderForm } from "./sliderForm";
import { viewForm } from "./viewForm";
import { windowForm } from "./windowForm";
import { commandForm } from "./commandForm";
import { confirmForm } from "./confirmForm";
import { dialogForm } from "./dialogForm";
import { difficultyForm } from "./difficultyForm";
import { flagForm } from "./flagForm";
import { gaugeForm } from "./gaugeForm";
import { paramForm } from "./paramForm";
import { sceneForm } from "./sceneForm";
import { settingForm } from "./settingForm";
import { soundForm } from "./soundForm";
import { stateForm } from "./stateForm";
import { uiForm } from "./uiForm";
import { dialogueForm } from "./dialogueForm";
import { projectForm } from "./projectForm";
import { reactionForm } from "./reactionForm";

export type FormFor =
  | { state: "form"; scope: EditScope; rows: FieldRow[] }
  /** The selection names something that no longer exists (deleted, renamed elsewhere, another scene). */
  | { state: "missing" };

/** What the inspector needs besides the store: the project's fonts and the picture index. */
export interface FormSources {
  fonts: readonly FontRecord[];
  manifest: readonly ManifestRecord[];
}


/** The form of a part of a window or of one of its views. */
function partForm(store: StudioStore, selection: Extract<Selection, { kind: BoxPartKind }>): FormFor {
  const place = findBox(store, selection.windowId, selection.viewIndex);
  if (!place) return { state: "missing" };
  const { window, box } = place;
  const { index, viewIndex } = selection;
  const form = (rows: FieldRow[]): FormFor => ({ state: "form", scope: "all", rows });
  switch (selection.kind) {
    case "layer": {
      const layer = box.layers[index];
      return layer ? form(layerForm(store, window, layer, index, viewIndex)) : { state: "missing" };
    }
    case "group": {
      const group = box.groups?.[index];
      return group ? form(groupForm(store, window, group, index, viewIndex)) : { state: "missing" };
    }
    case "hotspot": {
      const hotspot = box.hotspots?.[index];
      return hotspot ? form(hotspotForm(store, window, hotspot, index, viewIndex)) : { state: "missing" };
    }
    case "button": {
      const button = box.buttons?.[index];
      return button ? form(buttonForm(store, window, button, index, viewIndex)) : { state: "missing" };
    }
  }
}

/** The form of a project-level entity, recorded with scope `project`. */
function projectEntity<T extends { id: string }>(list: readonly T[] | undefined, id: string, form: (entity: T) => FieldRow[]): FormFor {
  const entity = list?.find((candidate) => candidate.id === id);
  return entity ? { state: "form", scope: "project", rows: form(entity) } : { state: "missing" };
}

export function formFor(store: StudioStore, selection: Selection, sources: FormSources): FormFor {
  const { scene, project } = store;
  switch (selection.kind) {
    case "project":
      return { state: "form", scope: "project", rows: projectForm(store, sources.fonts) };
    case "action": {
      const action = scene?.actions.find((candidate) => candidate.id === selection.id);
      return action ? { state: "form", scope: "all", rows: actionForm(store, action) } : { state: "missing" };
    }
    case "reaction": {
      const reaction = scene?.reactions.find((candidate) => candidate.id === selection.id);
      return reaction ? { state: "form", scope: "all", rows: reactionForm(store, reaction) } : { state: "missing" };
    }
    case "dialogue": {
      const dialogue = scene?.dialogues.find((candidate) => candidate.id === selection.id);
      return dialogue ? { state: "form", scope: "all", rows: dialogueForm(store, dialogue) } : { state: "missing" };
    }
    case "gauge":
      return projectEntity(project.gauges, selection.id, (gauge) => gaugeForm(store, gauge));
    case "state":
      return projectEntity(project.states, selection.id, (state) => stateForm(store, state));
    case "flag":
      return projectEntity(project.flags, selection.id, (flag) => flagForm(store, flag));
    case "param":
      return projectEntity(project.params, selection.id, (param) => paramForm(store, param));
    case "setting":
      return projectEntity(project.settings, selection.id, (setting) => settingForm(store, setting));
    case "difficulty":
      return projectEntity(project.difficulties, selection.id, (difficulty) => difficultyForm(store, difficulty));
    case "audio":
      return projectEntity(project.audio, selection.id, (sound) => soundForm(store, sound));
    case "ui":
      return { state: "form", scope: "all", rows: uiForm(store) };
    case "confirm":
      return { state: "form", scope: "all", rows: confirmForm(store) };
    case "dialog": {
      const dialog = project.ui?.dialogs.find((candidate) => candidate.id === selection.id);
      return dialog ? { state: "form", scope: "all", rows: dialogForm(store, dialog) } : { state: "missing" };
    }
    case "command": {
      const command = scene?.commands?.find((candidate) => candidate.id === selection.id);
      return command ? { state: "form", scope: "all", rows: commandForm(store, command) } : { state: "missing" };
    }
    case "scene": {
      const shown = selection.index !== undefined ? store.scenes[selection.index] : scene;
      // The form edits the active scene; a selection of another scene is followed by activating it.
      return shown && shown === scene ? { state: "form", scope: "all", rows: sceneForm(store, shown, sources.manifest) } : { state: "missing" };
    }
    case "window": {
      const window = store.windowById(selection.windowId);
      return window ? { state: "form", scope: "all", rows: windowForm(store, window) } : { state: "missing" };
    }
    case "view": {
      const window = store.windowById(selection.windowId);
      const view = window?.views?.[selection.index];
      return window && view ? { state: "form", scope: "all", rows: viewForm(store, window, view, selection.index) } : { state: "missing" };
    }
    case "slider": {
      const window = store.windowById(selection.windowId);
      const slider = window?.sliders?.[selection.index];
      return window && slider ? { state: "form", scope: "all", rows: sliderForm(store, window, slider, selection.index) } : { state: "missing" };
    }
    case "layer":
    case "group":
    case "hotspot":
    case "button":
      return partForm(store, selection);
  }
}
