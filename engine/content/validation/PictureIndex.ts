import { isRecord } from "../../sim/jsonValues";
import type { ManifestRecord } from "../types";

/** What the validator knows of the pictures: the record of each id (its existence and group) and the set of groups. */
export class PictureIndex {
  readonly groups = new Set<string>();
  private readonly records = new Map<string, ManifestRecord>();

  constructor(manifest: readonly ManifestRecord[]) {
    const entries: readonly unknown[] = Array.isArray(manifest) ? manifest : [];
    for (const entry of entries) {
      if (!isRecord(entry) || typeof entry.id !== "string") continue;
      // Only `id` and `scene` are relied on. The group is the id's first folder, so a record that lost its
      // `scene` key still has one.
      const record = (typeof entry.scene === "string" ? entry : { ...entry, scene: groupOfId(entry.id) }) as unknown as ManifestRecord;
      this.records.set(record.id, record);
      this.groups.add(record.scene);
    }
  }

  record(id: string): ManifestRecord | undefined {
    return this.records.get(id);
  }
}

function groupOfId(id: string): string {
  const slash = id.indexOf("/");
  return slash < 0 ? "" : id.slice(0, slash);
}
