/** The header the studio writes; the last three columns are the face parts. */
export const DIALOGUE_CSV_HEADER = "scene,group,id,label,speaker,text,advance,autoMs,眉,目,口";

/** The face parts, each a scene state named after the scene ("wheel_mayu"), with the column names read back. */
export const FACE_PARTS = [
  { part: "mayu", columns: ["眉", "mayu"] },
  { part: "me", columns: ["目", "me"] },
  { part: "kuchi", columns: ["口", "kuchi"] },
] as const;

export function faceStateId(sceneId: string, part: string): string {
  return `${sceneId}_${part}`;
}
