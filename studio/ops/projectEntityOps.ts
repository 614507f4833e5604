import type { StudioStore } from "../store/StudioStore";
import { freshId, idsIn } from "./freshId";
import { step } from "./step";

export function addFlag(store: StudioStore): string | undefined {
  return step(store, "フラグを追加", () => () => {
    const { flags } = store.project;
    const id = freshId("flag", idsIn(flags));
    flags.push({ id, label: "新しいフラグ" });
    store.setSelection({ kind: "flag", id });
    return id;
  });
}

export function removeFlag(store: StudioStore, id: string): void {
  step(store, "フラグを削除", () => {
    const { flags } = store.project;
    const index = flags.findIndex((flag) => flag.id === id);
    if (index < 0) return undefined;
    return () => {
      flags.splice(index, 1);
    };
  });
}

export function addParam(store: StudioStore): string | undefined {
  return step(store, "パラメータを追加", () => () => {
    const params = (store.project.params ??= []);
    const id = freshId("param", idsIn(params));
    params.push({ id, label: "新しいパラメータ", min: 0, max: 1, initial: 0.5 });
    store.setSelection({ kind: "param", id });
    return id;
  });
}

/** Removes the param and the sliders of the scenes' windows that move it. */
export function removeParam(store: StudioStore, id: string): void {
  step(store, "パラメータを削除", () => {
    const params = store.project.params ?? [];
    const index = params.findIndex((param) => param.id === id);
    if (index < 0) return undefined;
    return () => {
      params.splice(index, 1);
      for (const window of [...store.scenes.flatMap((scene) => scene.windows), ...store.commonWindows]) {
        if (window.sliders) window.sliders = window.sliders.filter((slider) => slider.param !== id);
      }
    };
  });
}

export function addSetting(store: StudioStore): string | undefined {
  return step(store, "設定を追加", () => () => {
    const settings = (store.project.settings ??= []);
    const id = freshId("setting", idsIn(settings));
    settings.push({ id, label: "新しい設定", type: "toggle", initial: 0 });
    store.setSelection({ kind: "setting", id });
    return id;
  });
}

/** Removes the setting and the dialog rows that switch it. */
export function removeSetting(store: StudioStore, id: string): void {
  step(store, "設定を削除", () => {
    const settings = store.project.settings ?? [];
    const index = settings.findIndex((setting) => setting.id === id);
    if (index < 0) return undefined;
    return () => {
      settings.splice(index, 1);
      for (const dialog of store.project.ui?.dialogs ?? []) {
        dialog.controls = dialog.controls.filter((control) => !(control.type === "setting" && control.id === id));
      }
    };
  });
}

export function addDifficulty(store: StudioStore): string | undefined {
  return step(store, "難易度を追加", () => () => {
    const { project } = store;
    const id = freshId("difficulty", idsIn(project.difficulties));
    const gainScale = Object.fromEntries(project.gauges.map((gauge) => [gauge.id, 1]));
    project.difficulties.push({ id, label: "新しい難易度", gainScale });
    store.setSelection({ kind: "difficulty", id });
    return id;
  });
}

/** A World needs a difficulty, so the last one stays. */
export function removeDifficulty(store: StudioStore, id: string): void {
  step(store, "難易度を削除", () => {
    const { project } = store;
    const index = project.difficulties.findIndex((difficulty) => difficulty.id === id);
    if (index < 0 || project.difficulties.length <= 1) return undefined;
    return () => {
      project.difficulties.splice(index, 1);
      if (project.defaultDifficulty === id) project.defaultDifficulty = project.difficulties[0]?.id ?? "";
    };
  });
}
