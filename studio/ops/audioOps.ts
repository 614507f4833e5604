import type { StudioStore } from "../store/StudioStore";
import { freshId, idsIn, uniqueId } from "./freshId";
import { step } from "./step";

export function addAudio(store: StudioStore): string | undefined {
  return step(store, "音源を追加", () => () => {
    const audio = (store.project.audio ??= []);
    const id = freshId("se", idsIn(audio));
    audio.push({ id, src: "", category: "se", volume: 1 });
    store.setSelection({ kind: "audio", id });
    return id;
  });
}

/** The id of the entry playing `path`, appending one named after the file when there is none. Mutates: call inside a step. */
function audioEntryFor(store: StudioStore, path: string): string {
  const audio = (store.project.audio ??= []);
  const existing = audio.find((sound) => sound.src === path);
  if (existing) return existing.id;
  const fileName = path.slice(path.lastIndexOf("/") + 1);
  const stem = fileName.includes(".") ? fileName.slice(0, fileName.lastIndexOf(".")) : fileName;
  // File names keep "." and "-" (as in "touch-01"); only the suffix part of the fresh-id rule applies.
  const base = stem.replace(/[^A-Za-z0-9_.-]/g, "_") || "se";
  const id = uniqueId(base, idsIn(audio));
  audio.push({ id, src: path, category: "se", volume: 1 });
  return id;
}

/** The sound entry playing `path`: the existing one (recording nothing), else a new entry named after the file. */
export function ensureAudioForFile(store: StudioStore, path: string): string | undefined {
  if (!store.loaded) return undefined;
  const existing = store.project.audio?.find((sound) => sound.src === path);
  if (existing) return existing.id;
  return step(store, "音源を用意", () => () => audioEntryFor(store, path));
}

/**
 * Sound files just taken in, as one step: each gets its entry (as `ensureAudioForFile` makes them) and,
 * given a reaction, joins its picks unless already there. Nothing is recorded when nothing changes.
 */
export function addSoundFiles(store: StudioStore, paths: readonly string[], reactionId?: string): void {
  step(store, "効果音を取り込み", () => {
    const reaction = reactionId === undefined ? undefined : store.scene?.reactions.find((candidate) => candidate.id === reactionId);
    const known = new Map((store.project.audio ?? []).map((sound) => [sound.src, sound.id]));
    const fresh = paths.some((path) => !known.has(path));
    const unpicked = reaction !== undefined && paths.some((path) => !reaction.se?.pick.includes(known.get(path) ?? ""));
    if (!fresh && !unpicked) return undefined;
    return () => {
      for (const path of paths) {
        const id = audioEntryFor(store, path);
        if (reaction && !reaction.se?.pick.includes(id)) (reaction.se ??= { pick: [] }).pick.push(id);
      }
    };
  });
}

/** Removes the sound, its picks in every reaction (a reaction left with none loses `se`) and the scenes' `amb`. */
export function removeAudio(store: StudioStore, id: string): void {
  step(store, "音源を削除", () => {
    const audio = store.project.audio ?? [];
    const index = audio.findIndex((sound) => sound.id === id);
    if (index < 0) return undefined;
    return () => {
      audio.splice(index, 1);
      for (const scene of store.scenes) {
        for (const reaction of scene.reactions) {
          if (!reaction.se) continue;
          reaction.se.pick = reaction.se.pick.filter((pick) => pick !== id);
          if (reaction.se.pick.length === 0) delete reaction.se;
        }
        if (scene.amb === id) delete scene.amb;
      }
    };
  });
}
