import { useEffect, useRef } from "preact/hooks";

import type { PhonePreview, PreviewDevice } from "./PhonePreview";

const MODULE_PX = 4;
const QUIET_MODULES = 4;

/** Dark on white whatever the theme: a camera reads a code by its contrast. */
function QrCode({ rows, label }: { rows: string[]; label: string }) {
  const canvas = useRef<HTMLCanvasElement>(null);
  const size = (rows.length + 2 * QUIET_MODULES) * MODULE_PX;
  useEffect(() => {
    const context = canvas.current?.getContext("2d");
    if (!context) return;
    context.fillStyle = "#fff";
    context.fillRect(0, 0, size, size);
    context.fillStyle = "#000";
    rows.forEach((row, y) => {
      for (let x = 0; x < row.length; x++) {
        if (row[x] === "1") context.fillRect((x + QUIET_MODULES) * MODULE_PX, (y + QUIET_MODULES) * MODULE_PX, MODULE_PX, MODULE_PX);
      }
    });
  }, [rows, size]);
  return <canvas ref={canvas} class="phone-qr" width={size} height={size} role="img" aria-label={label} />;
}

/** The browser and device a user agent names, in the few words the list has room for. */
export function browserName(agent: string): string {
  const device = /iPhone|iPad|Android|Windows|Macintosh|Linux/.exec(agent)?.[0] ?? "";
  const browser = /Edg|Firefox|CriOS|Chrome|Safari/.exec(agent)?.[0] ?? "";
  const names: Record<string, string> = { Edg: "Edge", CriOS: "Chrome", Macintosh: "Mac" };
  const parts = [names[browser] ?? browser, names[device] ?? device].filter((part) => part !== "");
  return parts.length > 0 ? parts.join(" / ") : "不明なブラウザ";
}

function DeviceRow({ device }: { device: PreviewDevice }) {
  const timing = device.frameMs > 0 ? `${device.frameMs.toFixed(1)} ms（最長 ${device.worstMs.toFixed(0)} ms）` : "計測中…";
  return (
    <li class={device.connected ? "" : "dim"}>
      <span>{browserName(device.browser)}</span>
      <span class="dim">{device.address} · {device.width}×{device.height}</span>
      <span class="phone-timing" title="1 フレームの時間（中央値）">{device.connected ? timing : "切断"}</span>
    </li>
  );
}

/**
 * A box beside the editor rather than over it, so the author goes on editing while a phone plays;
 * closing it stops the server.
 */
export function PhonePreviewBox({ preview }: { preview: PhonePreview }) {
  if (!preview.open.value) return null;
  const shown = preview.shown.value;
  const devices = preview.devices.value;
  const url = shown?.urls[0] ?? "";
  const reach = shown?.localNetwork
    ? "同じネットワーク（Wi-Fi など）につながった機器から開けます。このアドレスを知っている人は誰でも遊べるので、見せ終わったら閉じてください。"
    : "このパソコンからだけ開けます。スマホで開くには、下の「同じネットワークの機器から開けるようにする」を選んでください。";
  return (
    <section class="phone-box" role="dialog" aria-label="スマホで試す">
      <header>
        <h2>スマホで試す</h2>
        <button class="icon-button" title="閉じて公開を止める" aria-label="閉じる" onClick={() => void preview.close()}>×</button>
      </header>
      {preview.starting.value && <p class="dim">準備しています…</p>}
      {preview.error.value !== "" && <p class="phone-error">{preview.error.value}</p>}
      {shown && (
        <>
          {shown.qr ? <QrCode rows={shown.qr} label={url} /> : <p class="dim">QR コードを作れません（libqrencode がありません）。アドレスを打ち込んでください。</p>}
          <div class="phone-url">
            <code>{url}</code>
            <button onClick={() => void navigator.clipboard?.writeText(url).catch(() => {})}>コピー</button>
          </div>
          <p class="phone-reach">{reach}</p>
        </>
      )}
      <label class="phone-lan">
        <input type="checkbox" checked={shown?.localNetwork ?? false} disabled={preview.starting.value}
          onChange={(event) => void preview.start(event.currentTarget.checked)} />
        同じネットワークの機器から開けるようにする
      </label>
      <h3>つながっている機器</h3>
      {devices.length === 0 ? <p class="dim">まだありません。スマホのカメラで QR コードを読み取ってください。</p> : (
        <ul class="phone-devices">{devices.map((device) => <DeviceRow key={device.id} device={device} />)}</ul>
      )}
      <div class="message-buttons">
        <button disabled={!devices.some((device) => device.connected)} onClick={() => preview.restartDevices()}>最初から</button>
      </div>
      {preview.wrongTokens.value > 0 && (
        <p class="phone-refusals">
          違うアドレスでのアクセスを {preview.wrongTokens.value} 回断りました
          {preview.heldOff.value > 0 && `（くり返した相手を ${preview.heldOff.value} 回締め出し）`}
        </p>
      )}
    </section>
  );
}
