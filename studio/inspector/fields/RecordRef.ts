/** A document record as it stands now, and how to get it for a change (creating it when a form allows). */
export interface RecordRef {
  /** The record, or nothing when it is absent; reading never creates it. */
  get(): Record<string, unknown> | undefined;
  /** The record for a change: created here when the field creates it on first edit. Runs inside the step. */
  take(): Record<string, unknown>;
}

type Loose = Record<string, unknown>;

/** A record that is always there (a document object, an entity found by id at render time). */
export function recordOf(record: object): RecordRef {
  return { get: () => record as Loose, take: () => record as Loose };
}

/** A record found again at every read, so a field never writes into an object that an undo replaced. */
export function foundRecord(find: () => object | undefined): RecordRef {
  return {
    get: () => find() as Loose | undefined,
    take: () => {
      const record = find();
      if (!record) throw new Error("書き込み先が見つかりません");
      return record as Loose;
    },
  };
}

/** A nested record under `key` of the parent, made with `create` on the first edit. */
export function childRecord(parent: RecordRef, key: string, create: () => object = () => ({})): RecordRef {
  return {
    get: () => {
      const value = parent.get()?.[key];
      return typeof value === "object" && value !== null && !Array.isArray(value) ? (value as Loose) : undefined;
    },
    take: () => {
      const holder = parent.take();
      const value = holder[key];
      if (typeof value === "object" && value !== null && !Array.isArray(value)) return value as Loose;
      const made = create() as Loose;
      holder[key] = made;
      return made;
    },
  };
}
