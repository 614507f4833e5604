import { expect } from "vitest";

/** A colour channel 0..1 as the byte the surface holds. */
export const byte = (value: number) => Math.round(value * 255);

/** `top` at `alpha` over `under`, in bytes. */
export const over = (top: number[], alpha: number, under: number[]) =>
  top.map((value, i) => Math.round(value * alpha + under[i]! * (1 - alpha)));

/** Each channel within `tolerance` of the expected bytes (alpha is ignored: the surface has none). */
export function expectColour(actual: number[], expected: number[], tolerance = 2): void {
  const off = actual.slice(0, 3).map((value, i) => Math.abs(value - expected[i]!));
  expect(off.every((difference) => difference <= tolerance), `${actual.slice(0, 3)} vs ${expected}`).toBe(true);
}
