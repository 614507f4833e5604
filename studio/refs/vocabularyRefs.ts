// The references inside the three small languages of the documents: conditions, effect lists and UI
// actions. Keys outside these are not references.

import { isHolder, records, type ReferenceVisitor } from "./ReferenceVisitor";

export function walkCondition(visitor: ReferenceVisitor, condition: unknown): void {
  if (!isHolder(condition)) return;
  switch (condition.op) {
    case "and":
    case "or":
    case "not":
      if (Array.isArray(condition.of)) for (const member of condition.of) walkCondition(visitor, member);
      else walkCondition(visitor, condition.of);
      return;
    case "gauge":
    case "state":
    case "flag":
    case "setting":
    case "difficulty":
      visitor.field(condition.op, condition, "id");
      return;
    case "param":
      visitor.field("param", condition, "name");
      return;
  }
}

export function walkEffects(visitor: ReferenceVisitor, effects: unknown): void {
  for (const effect of records(effects)) {
    switch (effect.type) {
      case "gauge":
        visitor.field("gauge", effect, "id");
        break;
      case "setState":
      case "stepState":
      case "toggleState":
        visitor.field("state", effect, "id");
        break;
      case "setFlag":
      case "toggleFlag":
        visitor.field("flag", effect, "id");
        break;
      case "reaction":
        visitor.field("reaction", effect, "id");
        break;
      case "dialogue":
      case "say":
        visitor.field("dialogue", effect, "id");
        break;
      case "talk":
        visitor.elements("dialogue", effect.ids);
        break;
      case "gotoScene":
        visitor.field("scene", effect, "id");
        break;
      case "setDifficulty":
        visitor.field("difficulty", effect, "id");
        break;
      case "random":
        walkCondition(visitor, effect.when);
        walkEffects(visitor, effect.effects);
        break;
      case "faceRoll":
        for (const band of records(effect.bands)) {
          walkCondition(visitor, band.when);
          for (const part of records(band.parts)) visitor.field("state", part, "state");
        }
        break;
      case "delay":
      case "afterDialogue":
        walkEffects(visitor, effect.effects);
        break;
    }
  }
}

/** Gauge thresholds run a vocabulary of their own. */
export function walkThresholdEffects(visitor: ReferenceVisitor, effects: unknown): void {
  for (const effect of records(effects)) {
    switch (effect.type) {
      case "setState":
        visitor.field("state", effect, "id");
        break;
      case "setFlag":
        visitor.field("flag", effect, "id");
        break;
      case "freezeGauge":
      case "disableInterrupt":
        visitor.field("gauge", effect, "id");
        break;
    }
  }
}

export function walkUiAction(visitor: ReferenceVisitor, action: unknown): void {
  if (!isHolder(action)) return;
  switch (action.type) {
    case "openDialog":
      visitor.field("dialog", action, "id");
      return;
    case "openPopup":
      visitor.field("window", action, "id");
      return;
    case "gotoScene":
      visitor.field("scene", action, "id");
      for (const entry of records(action.set)) visitor.field(typeof entry.value === "boolean" ? "flag" : "state", entry, "id");
      for (const entry of records(action.grant)) visitor.field("gauge", entry, "id");
      return;
  }
}
