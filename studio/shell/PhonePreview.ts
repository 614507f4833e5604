import { effect, signal } from "@preact/signals";

import { invoke } from "../../engine/shell/shell";
import type { StudioStore } from "../store/StudioStore";
import { errorText } from "./errorText";

export interface PreviewDevice {
  id: string;
  address: string;
  browser: string;
  width: number;
  height: number;
  frameMs: number;
  worstMs: number;
  connected: boolean;
}

export interface PhonePreviewShown {
  urls: string[];
  localNetwork: boolean;
  /** The QR code's modules row by row ("1" dark), or null when the machine cannot make one. */
  qr: string[] | null;
}

interface PreviewStatus {
  running: boolean;
  devices: PreviewDevice[];
  wrongTokens: number;
  heldOff: number;
}

/** Edits reach the phones this long after the last of a burst: well inside the second they may take. */
const PUBLISH_AFTER_MS = 250;
const STATUS_EVERY_MS = 1000;

/**
 * "スマホで試す": the host serves the game being edited to phones and tablets while the box is open.
 * It never starts by itself; closing the box stops the server. While it runs, every edit, saved or
 * not, goes to the server as the documents a save would write.
 */
export class PhonePreview {
  readonly shown = signal<PhonePreviewShown | null>(null);
  readonly open = signal(false);
  readonly starting = signal(false);
  readonly error = signal("");
  readonly devices = signal<PreviewDevice[]>([]);
  readonly wrongTokens = signal(0);
  readonly heldOff = signal(0);

  private stopFollowing: (() => void) | null = null;
  private publishTimer: ReturnType<typeof setTimeout> | null = null;
  private statusTimer: ReturnType<typeof setInterval> | null = null;

  constructor(private readonly studio: StudioStore) {}

  /** Opens the box on this machine only; the author widens it to the local network in the box. */
  show(): void {
    this.open.value = true;
    void this.start(false);
  }

  async start(localNetwork: boolean): Promise<void> {
    this.starting.value = true;
    this.error.value = "";
    try {
      this.shown.value = await invoke<PhonePreviewShown>("phone_preview_start", { localNetwork });
      await this.publish();
      this.follow();
    } catch (error) {
      this.shown.value = null;
      this.error.value = errorText(error);
    } finally {
      this.starting.value = false;
    }
  }

  async close(): Promise<void> {
    this.open.value = false;
    this.unfollow();
    this.shown.value = null;
    this.devices.value = [];
    await invoke("phone_preview_stop").catch((error: unknown) => console.warn("スマホ用の公開を止められませんでした:", error));
  }

  restartDevices(): void {
    void invoke("phone_preview_restart").catch((error: unknown) => (this.error.value = errorText(error)));
  }

  private follow(): void {
    this.unfollow();
    let first = true;
    const stop = effect(() => {
      void this.studio.version.value;
      if (first) {
        first = false;
        return;
      }
      if (this.publishTimer !== null) clearTimeout(this.publishTimer);
      this.publishTimer = setTimeout(() => {
        this.publishTimer = null;
        void this.publish();
      }, PUBLISH_AFTER_MS);
    });
    this.statusTimer = setInterval(() => void this.refreshStatus(), STATUS_EVERY_MS);
    this.stopFollowing = () => {
      stop();
      if (this.publishTimer !== null) clearTimeout(this.publishTimer);
      if (this.statusTimer !== null) clearInterval(this.statusTimer);
      this.publishTimer = null;
      this.statusTimer = null;
    };
  }

  private unfollow(): void {
    this.stopFollowing?.();
    this.stopFollowing = null;
  }

  private async publish(): Promise<void> {
    const documents = Object.fromEntries(this.studio.serialize().map((file) => [file.path, file.text]));
    try {
      await invoke("phone_preview_publish", { documents: JSON.stringify(documents) });
    } catch (error) {
      this.error.value = errorText(error);
    }
  }

  private async refreshStatus(): Promise<void> {
    try {
      const status = await invoke<PreviewStatus>("phone_preview_status");
      this.devices.value = status.devices;
      this.wrongTokens.value = status.wrongTokens;
      this.heldOff.value = status.heldOff;
      if (!status.running && this.shown.value) {
        this.shown.value = null;
        this.error.value = "公開が止まりました。もう一度始めるには下のボタンを押してください。";
        this.unfollow();
      }
    } catch (error) {
      this.error.value = errorText(error);
    }
  }
}
