/** Keys that saved documents put first, in this order, wherever they occur. */
export const CANONICAL_KEY_ORDER: readonly string[] = [
  "formatVersion", "meta", "defaultDifficulty", "difficulties", "gauges", "states", "flags",
  "maxConcurrentSe", "uiClickSe", "buttonImage", "transitionMs", "scenes", "id", "title", "label",
  "enabledGauges", "assetScenes", "windows", "actions", "reactions", "rect", "canvas", "visibleWhen",
  "groups", "layers", "hotspots", "name", "part", "group", "boundTo", "align", "variants", "x", "y", "w",
  "h", "scale", "blend", "opacity", "tintable", "spacing", "padding", "justify", "shape", "cursor",
  "enabledWhen", "bindings", "input", "ms", "dir", "distance", "axis", "action", "requires", "effects",
  "onRefused", "firstTime", "forwardTo", "type", "add", "scaleByDifficulty", "scaleByAutoSpeed",
  "gaugeSpeedAtFast", "value", "by", "contact", "min", "max", "initial", "color", "decay", "onMax",
  "thresholds", "whenHand", "perSecond", "seconds", "resetTo", "reaction", "at", "direction", "once",
  "stages", "reversible", "face", "serifu", "se", "lockMs", "pick", "holdMs", "op", "of", "cmp",
  "gainScale", "decayScale",
];
