import { createContext } from "preact";
import { useContext } from "preact/hooks";
import type { EditScope } from "../../store/HistoryEntry";
import type { StudioStore } from "../../store/StudioStore";
import type { AudioRequest, PictureRequest } from "../../pickers/PickerRequest";

/** What every control of a form needs: the store, the scope its steps record, and the pickers. */
export interface FormContext {
  store: StudioStore;
  scope: EditScope;
  /** The only documents the form's fields write to, when one is known; see `formDocuments`. */
  within?: readonly object[];
  pickPicture(request: PictureRequest): void;
  pickAudio(request: AudioRequest): void;
}

export const FormContextValue = createContext<FormContext | null>(null);

export function useForm(): FormContext {
  const context = useContext(FormContextValue);
  if (!context) throw new Error("フォームの外で使われました");
  return context;
}
