import { useEffect, useErrorBoundary, useMemo, useState } from "preact/hooks";
import { loadFonts } from "../../engine/content/fonts";
import { loadManifest } from "../../engine/content/manifest";
import type { FontRecord, ManifestRecord } from "../../engine/content/types";
import { AudioPicker } from "../pickers/AudioPicker";
import type { AudioRequest, PictureRequest } from "../pickers/PickerRequest";
import { PicturePicker } from "../pickers/PicturePicker";
import type { Selection } from "../store/Selection";
import type { StudioStore } from "../store/StudioStore";
import { FieldRows } from "./fields/FieldRows";
import { formDocuments } from "./fields/formDocuments";
import { FormContextValue, type FormContext } from "./fields/FormContext";
import { formFor } from "./forms/formFor";

type OpenPicker = { kind: "picture"; request: PictureRequest; manifest: readonly ManifestRecord[] } | { kind: "audio"; request: AudioRequest } | null;

interface Services {
  pickPicture(request: PictureRequest): void;
  pickAudio(request: AudioRequest): void;
  fonts: readonly FontRecord[];
  manifest: readonly ManifestRecord[];
}

/** The form of the selection; it builds again whenever the documents change. */
function SelectionForm({ studio, selection, services }: { studio: StudioStore; selection: Selection; services: Services }) {
  const [error, retry] = useErrorBoundary();
  if (error) {
    return (
      <div class="form-failed">
        <p>この項目を出せませんでした。</p>
        <p class="hint">{error instanceof Error ? error.message : String(error)}</p>
        <button type="button" onClick={retry}>
          もう一度出す
        </button>
      </div>
    );
  }
  const form = formFor(studio, selection, services);
  switch (form.state) {
    case "missing":
      return <p class="pane-note">選んだものが見つかりません。左の一覧から選び直してください。</p>;
    case "form": {
      const context: FormContext = { store: studio, scope: form.scope, within: formDocuments(studio, selection), pickPicture: services.pickPicture, pickAudio: services.pickAudio };
      return (
        <FormContextValue.Provider value={context}>
          <div class="form" data-kind={selection.kind}>
            <FieldRows rows={form.rows} />
          </div>
        </FormContextValue.Provider>
      );
    }
  }
}

/** The inspector pane's content: one form for the current selection, each field change one undoable step. */
export function Inspector({ studio }: { studio: StudioStore }) {
  const [picker, setPicker] = useState<OpenPicker>(null);
  const [fonts, setFonts] = useState<readonly FontRecord[]>([]);
  const [manifest, setManifest] = useState<readonly ManifestRecord[]>([]);
  useEffect(() => {
    loadFonts().then(setFonts, () => setFonts([]));
    loadManifest().then(setManifest, () => setManifest([]));
  }, []);
  const services = useMemo<Services>(
    () => ({
      fonts,
      manifest,
      pickPicture: (request) => {
        // Read at every opening, so pictures added by an asset rescan are offered at once.
        loadManifest().then(
          (fresh) => {
            setManifest(fresh);
            setPicker({ kind: "picture", request, manifest: fresh });
          },
          () => setPicker({ kind: "picture", request, manifest }),
        );
      },
      pickAudio: (request) => setPicker({ kind: "audio", request }),
    }),
    [fonts, manifest],
  );
  const selection = studio.selection;
  return (
    <div class="inspector">
      {!studio.loaded || !selection ? (
        <p class="pane-note">左の一覧から選ぶと、ここで編集できます。</p>
      ) : (
        <SelectionForm key={JSON.stringify(selection)} studio={studio} selection={selection} services={services} />
      )}
      {picker?.kind === "picture" && (
        <PicturePicker manifest={picker.manifest} groups={studio.scene?.assetScenes ?? []} request={picker.request} onClose={() => setPicker(null)} />
      )}
      {picker?.kind === "audio" && <AudioPicker request={picker.request} onClose={() => setPicker(null)} />}
    </div>
  );
}
