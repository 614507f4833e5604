// The volume fader's scale: the middle is the file as recorded (×1), the left end silence, the right ×3.

export const MAX_GAIN = 3;

export function gainAt(position: number): number {
  const gain = position <= 0.5 ? position * 2 : 1 + (position - 0.5) * 2 * (MAX_GAIN - 1);
  // The middle is hard to hit with a mouse; near it means "as recorded".
  if (Math.abs(gain - 1) < 0.03) return 1;
  return Math.round(gain * 100) / 100;
}

export function positionOf(gain: number): number {
  const g = Math.max(0, Math.min(MAX_GAIN, gain));
  return g <= 1 ? g / 2 : 0.5 + (g - 1) / (2 * (MAX_GAIN - 1));
}

export function decibelText(gain: number): string {
  if (gain <= 0) return "-∞ dB";
  const db = 20 * Math.log10(gain);
  if (Math.abs(db) < 0.05) return "0.0 dB";
  // A boost reads with its sign, as the hint's "+9.5dB" does.
  return `${db > 0 ? "+" : ""}${db.toFixed(1)} dB`;
}

export function gainReadout(gain: number): string {
  return `×${gain.toFixed(2)} / ${decibelText(gain)}`;
}

export const FADER_HINT = `中央が原音(×1)。左へ小さく、右へ最大 ×3（+${(20 * Math.log10(MAX_GAIN)).toFixed(1)}dB）。 ダブルクリックで原音に戻る。メーターが赤＝クリップ（増幅しすぎ）。`;
