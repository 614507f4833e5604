import type { NumberRow } from "../fields/FieldRow";
import { FieldGesture } from "../fields/commitField";
import { useForm } from "../fields/FormContext";
import { scrubbedValue, scrubFactor } from "../scrub";
import { storedNumber } from "./NumberInput";

const SCRUB_TITLE = "押したまま左右に引くと変わります（Shift=10倍 / Alt=1/10）";

/**
 * The axis name in front of a number: dragging it sideways changes the value, measured from the value at
 * the press. The whole drag is one undo step, as a drag on the canvas is.
 */
export function ScrubLabel({ name, row }: { name: string; row: NumberRow }) {
  const form = useForm();
  const onPointerDown = (event: PointerEvent) => {
    if (event.button !== 0) return;
    event.preventDefault();
    const label = event.currentTarget as HTMLElement;
    label.setPointerCapture(event.pointerId);
    const startX = event.clientX;
    const start = storedNumber(row);
    const gesture = new FieldGesture(form, row);
    const move = (moved: PointerEvent) => {
      const value = scrubbedValue(start, moved.clientX - startX, row.stepSize ?? 1, scrubFactor(moved));
      if (value !== undefined) gesture.write(row.adjust ? row.adjust(value) : value);
    };
    const end = () => {
      gesture.end();
      label.removeEventListener("pointermove", move);
      label.removeEventListener("pointerup", end);
      label.removeEventListener("pointercancel", end);
    };
    label.addEventListener("pointermove", move);
    label.addEventListener("pointerup", end);
    label.addEventListener("pointercancel", end);
  };
  return (
    <span class="scrub" title={SCRUB_TITLE} onPointerDown={onPointerDown}>
      {name}
    </span>
  );
}
