import { signal } from "@preact/signals";

export interface Choice {
  label: string;
  tone?: "primary" | "danger";
  run: () => void;
}

export interface QuestionShown {
  title: string;
  body: string;
  choices: Choice[];
  /** Runs when another question takes this one's place before it was answered. */
  replaced?: () => void;
}

/** A question with more answers than the native yes/no box has; one at a time. */
export class QuestionState {
  readonly current = signal<QuestionShown | null>(null);

  ask(question: QuestionShown): void {
    this.current.value?.replaced?.();
    this.current.value = question;
  }

  close(): void {
    this.current.value = null;
  }
}
