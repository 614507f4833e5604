import { signal } from "@preact/signals";

export interface TextQuestionShown {
  title: string;
  label: string;
  initial: string;
  confirm: string;
  answer: (text: string | null) => void;
}

/** A question answered with one line of text (null when cancelled); one at a time. */
export class TextQuestionState {
  readonly current = signal<TextQuestionShown | null>(null);

  ask(question: Omit<TextQuestionShown, "answer">): Promise<string | null> {
    this.current.value?.answer(null);
    return new Promise((resolve) => {
      this.current.value = { ...question, answer: resolve };
    });
  }

  /** Closes the question with the author's answer, or null for cancel. */
  settle(text: string | null): void {
    const shown = this.current.value;
    if (!shown) return;
    this.current.value = null;
    shown.answer(text);
  }
}
