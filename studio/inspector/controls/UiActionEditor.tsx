import type { GrantEntry, PresetEntry, UiAction } from "../../../engine/content/types";
import type { StudioStore } from "../../store/StudioStore";
import { FieldRows } from "../fields/FieldRows";
import { rows, type FieldRow, type SelectOption } from "../fields/FieldRow";
import { useForm } from "../fields/FormContext";
import { childRecord, type RecordRef } from "../fields/RecordRef";
import { firstPresetEntry, PresetEntryRow } from "./PresetEntries";
import { entityOptions, sceneOptions } from "../forms/choices";

type Loose = Record<string, unknown>;

const TYPES: { type: string; label: string }[] = [
  { type: "openPopup", label: "ポップアップを開く" },
  { type: "closePopup", label: "ポップアップを閉じる" },
  { type: "setFullscreen", label: "全画面/ウィンドウ切替" },
  { type: "toggleSetting", label: "設定のON/OFF" },
  { type: "setDifficulty", label: "難易度を選ぶ" },
  { type: "confirmYes", label: "確認: はい（積んだ動作を実行）" },
  { type: "confirmNo", label: "確認: いいえ（閉じる）" },
  { type: "openDialog", label: "ダイアログを開く（旧）" },
  { type: "closeDialog", label: "ダイアログを閉じる（旧）" },
  { type: "gotoScene", label: "シーンへ移動" },
  { type: "gotoTitle", label: "最初の画面へ戻る" },
  { type: "quitApp", label: "アプリを終了" },
];

/** What an action becomes when its type is chosen: only that type's keys, the old type's are gone. */
export function uiActionTemplate(store: StudioStore, type: string): UiAction {
  const { project } = store;
  switch (type) {
    case "openPopup":
      return { type, id: (project.ui?.windows ?? []).find((window) => window.popup)?.id ?? "" };
    case "closePopup":
    case "confirmYes":
    case "confirmNo":
    case "gotoTitle":
    case "quitApp":
      return { type };
    case "setFullscreen":
      return { type, on: true };
    case "toggleSetting":
      return { type, id: project.settings?.[0]?.id ?? "" };
    case "setDifficulty":
      return { type, id: project.difficulties[0]?.id ?? "" };
    case "openDialog":
      return { type, id: project.ui?.dialogs[0]?.id ?? "" };
    case "gotoScene":
      // The destination is the author's choice; the list asks for it instead of taking the first scene.
      return { type, id: "" };
    default:
      return { type: "closeDialog" };
  }
}

/**
 * One UI action (of a common-window button, a dialog button or a popup button). Every change replaces
 * the whole action with an edited copy as one step.
 */
export function UiActionEditor({ at, actionKey, step = "ボタンの動作" }: { at: RecordRef; actionKey: string; step?: string }) {
  const form = useForm();
  const { store } = form;
  const { project } = store;
  const action = (at.get()?.[actionKey] ?? { type: "closeDialog" }) as Loose;
  const replace = (next: Loose) => form.store.edit(step, () => (at.take()[actionKey] = next), form.scope);
  const edit = (change: (copy: Loose) => void) => {
    const copy = structuredClone(action);
    change(copy);
    replace(copy);
  };
  const actionAt = childRecord(at, actionKey, () => ({ type: "closeDialog" }));
  const field = (label: string, key: string, options: SelectOption[]): FieldRow => ({ control: "select", label, at: actionAt, key, step, options });
  const popups = (project.ui?.windows ?? []).filter((window) => window.popup);
  const type = String(action.type);
  const list: FieldRow[] = rows([
    type === "toggleSetting" &&
      ((project.settings ?? []).length > 0 ? field("設定", "id", entityOptions(project.settings)) : { control: "hint", tone: "bad", text: "先に「設定値」を1つ作ってください。" }),
    type === "setFullscreen" &&
      field("表示", "on", [
        { label: "全画面にする", value: true },
        { label: "ウィンドウにする", value: false },
      ]),
    type === "setDifficulty" && field("難易度", "id", entityOptions(project.difficulties)),
    type === "openPopup" &&
      (popups.length > 0 ? field("開く先", "id", popups.map((window) => ({ label: window.title || window.id, value: window.id }))) : { control: "hint", tone: "bad", text: "先に共通ウィンドウを1つ「ポップアップにする」にしてください。" }),
    type === "openDialog" && field("開く先", "id", (project.ui?.dialogs ?? []).map((dialog) => ({ label: dialog.title || dialog.id, value: dialog.id }))),
    type === "gotoScene" && field("行き先", "id", [{ label: "（行き先を選ぶ）", value: "" }, ...sceneOptions(store.scenes)]),
  ]);
  const popupViews = type === "openPopup" ? popups.find((window) => window.id === action.id)?.views : undefined;
  return (
    <div class="ui-action" data-control="uiAction" data-key={actionKey}>
      <div class="field" data-control="select" data-key="type">
        <div class="field-label">動作</div>
        <select value={TYPES.some((entry) => entry.type === type) ? type : "closeDialog"} onChange={(event) => replace(uiActionTemplate(store, (event.currentTarget as HTMLSelectElement).value) as unknown as Loose)}>
          {TYPES.map((entry) => (
            <option key={entry.type} value={entry.type}>
              {entry.label}
            </option>
          ))}
        </select>
      </div>
      <FieldRows rows={list} />
      {popupViews && popupViews.length > 0 && (
        <>
          <FieldRows rows={[field("開く画角（ビュー）", "view", [{ label: "（既定＝先頭）", value: undefined }, ...popupViews.map((view) => ({ label: view.title || view.id, value: view.id }))])]} />
          <div class="hint">一つのポップアップの枠を、ボタンごとに違う画角で開けます。</div>
        </>
      )}
      {type === "gotoScene" && <SceneMoveExtras action={action} edit={edit} />}
      {(type === "gotoScene" || type === "gotoTitle" || type === "quitApp") && (
        <div class="field" data-control="text" data-key="confirm">
          <div class="field-label">確認文</div>
          <textarea
            rows={2}
            value={typeof action.confirm === "string" ? action.confirm : ""}
            onInput={(event) => {
              const text = (event.currentTarget as HTMLTextAreaElement).value;
              edit((copy) => {
                if (text === "") delete copy.confirm;
                else copy.confirm = text;
              });
            }}
          />
          <div class="hint">書くと「はい／いいえ」の確認をはさみます。空なら即実行します。改行は Enter で入れられます。</div>
        </div>
      )}
    </div>
  );
}

/** A scene move's extras: skipping the entry talk, the states and flags set on arrival, and gauge grants. */
function SceneMoveExtras({ action, edit }: { action: Loose; edit(change: (copy: Loose) => void): void }) {
  const { project } = useForm().store;
  const set = (Array.isArray(action.set) ? action.set : []) as PresetEntry[];
  const grant = (Array.isArray(action.grant) ? action.grant : []) as GrantEntry[];
  const setList = (copy: Loose, key: string, list: unknown[]) => {
    if (list.length === 0) delete copy[key];
    else copy[key] = list;
  };
  return (
    <>
      <label class="field check">
        <input type="checkbox" checked={action.skipOnEnter === true} onChange={(event) => edit((copy) => ((event.currentTarget as HTMLInputElement).checked ? (copy.skipOnEnter = true) : delete copy.skipOnEnter))} />
        <span>導入会話をスキップ（フリーモード）</span>
      </label>
      <div class="section-head">
        <span>開始時の状態（set）</span>
        <button
          type="button"
          class="icon add"
          title="状態/フラグを足す"
          onClick={() => {
            const entry = firstPresetEntry(project);
            if (entry) edit((copy) => setList(copy, "set", [...set, entry]));
          }}
        >
          ＋
        </button>
      </div>
      {set.length === 0 && <div class="hint">移った先で最初に変えておく状態やフラグです。</div>}
      {set.map((entry, index) => (
        <PresetEntryRow
          key={index}
          entry={entry}
          project={project}
          onChange={(next) => edit((copy) => setList(copy, "set", set.map((old, at) => (at === index ? next : old))))}
          onRemove={() => edit((copy) => setList(copy, "set", set.filter((_, at) => at !== index)))}
        />
      ))}
      <div class="section-head">
        <span>ゲージ付与（grant）</span>
        <button type="button" class="icon add" title="ゲージを足す" onClick={() => project.gauges[0] && edit((copy) => setList(copy, "grant", [...grant, { id: project.gauges[0]!.id, amount: 0 }]))}>
          ＋
        </button>
      </div>
      {grant.length === 0 && <div class="hint">移った先でゲージに足しておく量です。</div>}
      {grant.map((entry, index) => {
        const replaceEntry = (next: GrantEntry) => edit((copy) => setList(copy, "grant", grant.map((old, at) => (at === index ? next : old))));
        return (
          <div class="preset-row" key={index}>
            <select value={entry.id} onChange={(event) => replaceEntry({ ...entry, id: (event.currentTarget as HTMLSelectElement).value })}>
              {project.gauges.map((gauge) => (
                <option key={gauge.id} value={gauge.id}>
                  {gauge.label || gauge.id}
                </option>
              ))}
            </select>
            <input
              type="number"
              value={entry.amount}
              onInput={(event) => {
                const text = (event.currentTarget as HTMLInputElement).value;
                if (text.trim() !== "" && Number.isFinite(Number(text))) replaceEntry({ ...entry, amount: Number(text) });
              }}
            />
            <button type="button" class="icon remove" title="削除" onClick={() => edit((copy) => setList(copy, "grant", grant.filter((_, at) => at !== index)))}>
              ×
            </button>
          </div>
        );
      })}
    </>
  );
}
