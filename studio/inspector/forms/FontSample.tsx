export function FontSample({ font }: { font: string }) {
  return (
    <div class="font-sample" style={{ fontFamily: font }}>
      あア亜 Pokira 0123
    </div>
  );
}
