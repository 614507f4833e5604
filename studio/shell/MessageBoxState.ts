import { signal } from "@preact/signals";

export interface MessageShown {
  title: string;
  body: string;
}

/** The single message box; showing another replaces it. */
export class MessageBoxState {
  readonly current = signal<MessageShown | null>(null);

  show(title: string, body: string): void {
    this.current.value = { title, body };
  }

  close(): void {
    this.current.value = null;
  }
}
