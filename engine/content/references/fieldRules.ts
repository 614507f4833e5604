// Tables that say, for every key of a document record type, whether it holds an id and of which kind. The
// tables are typed against the document types with every key required, so a key added to a document type
// does not type-check until someone has said what it holds: a reference cannot be forgotten silently.

import type { RefKind } from "./RefKind";
import { isHolder, records, type Walker } from "./ReferenceVisitor";

/**
 * What a key holds, as far as ids go: no id (`null`); one id of a kind (a non-empty text counts); a list
 * whose every element is an id (`each`); something walked further; or parts that the owner walk visits
 * itself, under sites of their own (`owned`).
 */
export type Rule = null | RefKind | { each: RefKind } | Walker | "owned";

/** Every key of every member of a union. */
type KeysOf<T> = T extends unknown ? keyof T : never;

/** One rule per key of the record type; the type checker refuses a table that leaves a key out. */
export type Fields<T> = { readonly [K in KeysOf<T> & string]-?: Rule };

/** Field tables of a union, by the value of its tag key (`type`, `op`, `input`). */
export type Variants<U, Tag extends string> = {
  readonly [V in U extends Record<Tag, infer Value extends string> ? Value : never]: Fields<Omit<Extract<U, Record<Tag, V>>, Tag>>;
};

const nothing: Walker = () => {};

/** The walker of one record: the keys that can hold ids, visited in the table's order. */
export function recordOf<T>(fields: Fields<T>): Walker {
  const active = Object.entries(fields as Record<string, Rule>).filter((entry): entry is [string, Exclude<Rule, null | "owned">] => entry[1] !== null && entry[1] !== "owned");
  if (active.length === 0) return nothing;
  return (visitor, holder) => {
    if (!isHolder(holder)) return;
    for (const [key, rule] of active) {
      if (typeof rule === "string") visitor.field(rule, holder, key);
      else if (typeof rule === "function") visitor.descend(rule, holder[key]);
      else visitor.elements(rule.each, holder[key]);
    }
  };
}

/** The walker of a list of records; stray elements are passed over. */
export function listOf<T>(fields: Fields<T>): Walker {
  const walk = recordOf(fields);
  if (walk === nothing) return nothing;
  return (visitor, list) => {
    for (const record of records(list)) walk(visitor, record);
  };
}

/** The walker of a tagged union: the record is walked by the table of its tag; an unknown tag holds no ids. */
export function variantsOf<U, Tag extends string>(tag: Tag, variants: Variants<U, Tag>): Walker {
  const walkers = new Map(Object.entries(variants as Record<string, Fields<unknown>>).map(([value, fields]) => [value, recordOf(fields)]));
  return (visitor, holder) => {
    if (!isHolder(holder)) return;
    const value = holder[tag];
    if (typeof value === "string") walkers.get(value)?.(visitor, holder);
  };
}

/** A list of records walked by their tag. */
export function listOfVariants<U, Tag extends string>(tag: Tag, variants: Variants<U, Tag>): Walker {
  const walk = variantsOf(tag, variants);
  return (visitor, list) => {
    for (const record of records(list)) walk(visitor, record);
  };
}
