export const ID_EMPTY = "IDが空です";
export const ID_BAD_CHARACTERS = "IDに使えるのは 半角英数字と _ . : - です";

export function idInUse(id: string): string {
  return `「${id}」は同じ種類の中で既に使われています`;
}

/** Why `text` (trimmed) cannot be the id, given the ids of the other entities of its kind; nothing when it can. */
export function idError(text: string, otherIds: readonly string[]): string | undefined {
  const id = text.trim();
  if (id === "") return ID_EMPTY;
  if (!/^[A-Za-z0-9_.:-]+$/.test(id)) return ID_BAD_CHARACTERS;
  if (otherIds.includes(id)) return idInUse(id);
  return undefined;
}
