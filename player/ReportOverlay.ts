const CLOSE_HINT = "[ Esc で閉じる / クリックでコピー ]";

/** Reports (benchmark, self-check, alignment dump) in a box in the middle of the page; a click copies the text. */
export class ReportOverlay {
  private readonly shown: HTMLPreElement[] = [];

  constructor(private readonly parent: HTMLElement) {}

  show(text: string): void {
    const box = document.createElement("pre");
    box.className = "benchout";
    box.textContent = `${text}\n${CLOSE_HINT}`;
    box.addEventListener("click", () => {
      void globalThis.navigator?.clipboard?.writeText(text).catch(() => undefined);
    });
    this.parent.append(box);
    this.shown.push(box);
  }

  /** Removes the last report shown. */
  close(): void {
    this.shown.pop()?.remove();
  }
}
