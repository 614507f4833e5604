// The one palette of the sample: warm browns for ink and clay, honey for wood, cobalt (呉須) for the paint.
export const INK = "#4a3226";

export const CLAY = { light: "#b9a595", base: "#9a8576", dark: "#76645a", deep: "#5a4b43", wet: "#8a7466" };
export const BISQUE = { light: "#f3e8d6", base: "#e6d6bf", dark: "#c9b497", deep: "#a8916f" };
export const WOOD = { light: "#f0c98d", base: "#d9a45b", dark: "#a8743a", deep: "#7a5128", grain: "#b9833f" };
export const BAMBOO = { light: "#efdca0", base: "#d8bf72", dark: "#a88d45" };
export const COBALT = { light: "#6f8cc9", base: "#2f4f9e", dark: "#1f3570", wash: "#9fb3dc" };
export const PATTERN = { faint: "#a9b4cc", base: "#6f88bd", dark: "#4b659f" };
export const INDIGO = { light: "#4a5783", base: "#2f3a5c", dark: "#222a45" };
export const SKIN = { light: "#f1c9a8", base: "#e6b48e", shadow: "#c98f6e", blush: "rgba(214, 110, 90, 0.35)" };
export const HAIR = { light: "#e4e0da", base: "#c8c2b9", dark: "#9a938a" };
export const PAPER = { light: "#fbf5e8", base: "#f5ebd8", dark: "#e6d6b8", edge: "#8a6a4a" };
export const BRICK = { light: "#c0704c", base: "#a5553a", dark: "#7d3c2a", mortar: "#5b463c" };
export const IRON = { light: "#8a8580", base: "#5e5a56", dark: "#3c3936" };
export const FIRE = { white: "#fff6dc", yellow: "#ffd36b", orange: "#ff8a2a", red: "#d9421c", deep: "#7a1a0c" };
export const SEAL = { base: "#c4412f", dark: "#8e2a1f" };
export const WALL = { light: "#8c7663", base: "#6e5b4c", dark: "#4f4137" };
export const NIGHT = { top: "#0e1426", mid: "#1d2340", low: "#3a2e48" };
