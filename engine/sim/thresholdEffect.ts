import { isRecord, isFiniteNumber, type JsonRecord } from "./jsonValues";

/** The restricted vocabulary that gauge thresholds run inside the World. */
export type ThresholdEffect =
  | { type: "showWindow"; window: string }
  | { type: "enableButton"; window: string; button: string }
  | { type: "setState"; id: string; value: number }
  | { type: "setFlag"; id: string; value: boolean }
  | { type: "freezeGauge"; id: string }
  | { type: "disableInterrupt"; id: string }
  | { type: "reaction"; id: string }
  | { type: "dialogue"; id: string };

/** The typed view of a threshold effect record, or undefined for other types and malformed records. */
export function narrowThresholdEffect(raw: unknown): ThresholdEffect | undefined {
  return isRecord(raw) && fitsItsType(raw) ? (raw as unknown as ThresholdEffect) : undefined;
}

function fitsItsType(raw: JsonRecord): boolean {
  const hasId = typeof raw.id === "string";
  switch (raw.type) {
    case "showWindow":
      return typeof raw.window === "string";
    case "enableButton":
      return typeof raw.window === "string" && typeof raw.button === "string";
    case "setState":
      return hasId && isFiniteNumber(raw.value);
    case "setFlag":
      return hasId && typeof raw.value === "boolean";
    case "freezeGauge":
    case "disableInterrupt":
    case "reaction":
    case "dialogue":
      return hasId;
    default:
      return false;
  }
}
