import type { DialogDoc, Rect, UiDoc } from "../../content/types";
import { layoutConfirm } from "../../runtime/confirmLayout";
import { gameDialogContext, layoutDialog, type DialogContext } from "../../runtime/dialogLayout";
import { trackFraction } from "../../runtime/trackFraction";
import { slotAt, type UILayout } from "../../runtime/uiLayout";
import { identified } from "../definitions";
import { isFiniteNumber, isRecord } from "../jsonValues";
import type { CheckContext, CheckedGame } from "./CheckContext";

/** Sliders are laid out at mid value; it is the geometry that is checked, not the player's volumes. */
const CHECK_SLIDER_VALUE = 0.5;
const CONFIRM_MESSAGE = "移動しますか？";
const SETTING_KEPT_ON_RESTART = "showGuide";

/** The engine-drawn panels of the project's common UI, its common windows, and a setting across a restart. */
export function commonUiChecks(ctx: CheckContext, ui: UiDoc): void {
  const { project } = ctx.game;
  const vw = project.meta.virtualWidth;
  const vh = project.meta.virtualHeight;
  const dialogs = identified(ui.dialogs);
  const context = dialogContextOf(ctx.game);

  const config = dialogs.find((dialog) => dialog.id === "dlg_config");
  if (config) configChecks(ctx, layoutDialog(config, vw, vh, context), vw, vh);
  const sceneList = dialogs.find((dialog) => dialog.id === "dlg_scene");
  if (sceneList) sceneListCheck(ctx, sceneList, layoutDialog(sceneList, vw, vh, context));

  const confirm = layoutConfirm(CONFIRM_MESSAGE, vw, vh, isRecord(ui.confirm) ? ui.confirm : {});
  ctx.check("確認の「はい」が専用の種別を返す", hitInside(confirm, "yes") === "confirmYes");
  ctx.check("確認の「いいえ」は閉じるだけ", hitInside(confirm, "no") === "close");

  const windows = identified(ui.windows);
  const onScreen = windows.every((window) => fitsTheScreen(window.rect, window.rectUnit === "px", vw, vh));
  ctx.check("共通ウィンドウが画面内に収まる", onScreen, `${windows.length}枚`);

  settingKeptCheck(ctx);
}

/** What the dialogs show of the running game; sliders at mid value. */
function dialogContextOf(game: CheckedGame): DialogContext {
  return gameDialogContext(game, { volume: () => CHECK_SLIDER_VALUE, tint: () => CHECK_SLIDER_VALUE });
}

function configChecks(ctx: CheckContext, layout: UILayout, vw: number, vh: number): void {
  // Every dialog layout has its panel; a missing one fails the checks that measure it.
  const panel = layout.pieces.find((piece) => piece.look === "panel")?.rect;
  const { round } = Math;
  const inside = panel !== undefined && panel.x >= 0 && panel.y >= 0 && panel.x + panel.w <= vw && panel.y + panel.h <= vh;
  const size = panel ? `x${round(panel.x)} y${round(panel.y)} ${round(panel.w)}×${round(panel.h)}` : "";
  ctx.check("Config が画面内に収まる", inside, size);
  ctx.check("背景を押すと閉じる判定になる", slotAt(layout, 8, 8)?.hit.do === "backdrop");
  const nearBottom = panel && slotAt(layout, panel.x + panel.w / 2, panel.y + panel.h - 6);
  ctx.check("パネルの中を押しても閉じない", panel !== undefined && nearBottom === undefined);
  const close = layout.slots.find((slot) => slot.hit.do === "close");
  ctx.check("閉じるボタンが押せる", close !== undefined && hitInside(layout, close.key) === "close");

  const volume = layout.slots.find((slot) => slot.hit.do === "volume");
  ctx.check("音量スライダーが当たり判定を持つ", volume !== undefined);
  const track = volume?.hit.do === "volume" ? volume.hit.track : undefined;
  ctx.check("溝の右端は最大値になる", track !== undefined && trackFraction(track, track.x + track.w) === 1);

  const difficultySlots = layout.slots.filter((slot) => slot.hit.do === "setDifficulty").length;
  const difficulties = identified(ctx.game.project.difficulties).length;
  ctx.check("難易度ボタンが難易度の数だけ出る", difficultySlots === difficulties, `${difficultySlots} / ${difficulties}`);
  ctx.check("設定トグルが並ぶ", layout.slots.some((slot) => slot.hit.do === "toggleSetting"));
}

function sceneListCheck(ctx: CheckContext, dialog: DialogDoc, layout: UILayout): void {
  const sceneId = ctx.game.scene.id;
  const controls: unknown[] = Array.isArray(dialog.controls) ? dialog.controls : [];
  const listed = controls.some(
    (control) => isRecord(control) && control.type === "button" && isRecord(control.action) && control.action.type === "gotoScene" && control.action.id === sceneId,
  );
  const highlighted = layout.pieces.filter((piece) => piece.look === "buttonOn" && typeof piece.text === "string" && piece.text !== "");
  const texts = highlighted.length > 0 ? highlighted.map((piece) => piece.text).join(" / ") : "なし";
  ctx.check(
    "いま開いている工程のボタンだけ色が変わる",
    highlighted.length === (listed ? 1 : 0),
    `${texts}（一覧に${listed ? "ある" : "ない"}画面）`,
  );
}

/** What a press 4 pixels inside the top-left corner of the keyed piece answers. */
function hitInside(layout: UILayout, key: string): string | undefined {
  const piece = layout.pieces.find((candidate) => candidate.key === key);
  return piece && slotAt(layout, piece.rect.x + 4, piece.rect.y + 4)?.hit.do;
}

function fitsTheScreen(rect: Rect | undefined, inPixels: boolean, vw: number, vh: number): boolean {
  if (!isRecord(rect) || ![rect.x, rect.y, rect.w, rect.h].every(isFiniteNumber)) return false;
  const sx = inPixels ? vw : 1;
  const sy = inPixels ? vh : 1;
  const [x, y, w, h] = [rect.x / sx, rect.y / sy, rect.w / sx, rect.h / sy];
  return x >= 0 && y >= 0 && x + w <= 1 && y + h <= 1;
}

function settingKeptCheck(ctx: CheckContext): void {
  const { world } = ctx;
  const before = world.setting(SETTING_KEPT_ON_RESTART);
  world.toggleSetting(SETTING_KEPT_ON_RESTART);
  const flipped = world.setting(SETTING_KEPT_ON_RESTART);
  ctx.reset();
  const afterRestart = world.setting(SETTING_KEPT_ON_RESTART);
  ctx.check("設定はやり直しでも保たれる", afterRestart === flipped, `${flipped} → ${afterRestart}`);
  world.setSetting(SETTING_KEPT_ON_RESTART, before);
}
