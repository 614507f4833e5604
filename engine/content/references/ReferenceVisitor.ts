import type { RefKind } from "./RefKind";
import type { ReferenceSite } from "./ReferenceSite";

/**
 * The words a site is shown with: fixed, or the owner's kind word and its name in corner brackets, the name
 * being its label, title or name, else its id. Built only when asked for, since most walks never show it.
 */
export type SiteLabel = string | { word: string; owner: Record<string, unknown> };

function labelText(label: SiteLabel): string {
  if (typeof label === "string") return label;
  const { owner } = label;
  const name = [owner.label, owner.title, owner.name, owner.id].find((value) => typeof value === "string" && value !== "");
  return `${label.word}「${name ?? ""}」`;
}

/** One id reference found by the walk, with the means to rewrite it in place. */
export class Reference {
  constructor(
    readonly kind: RefKind,
    readonly value: string,
    readonly site: ReferenceSite,
    private readonly siteLabel: SiteLabel,
    private readonly holder: Record<string, unknown> | unknown[],
    private readonly key: string | number,
  ) {}

  get label(): string {
    return labelText(this.siteLabel);
  }

  set(id: string): void {
    (this.holder as Record<string | number, unknown>)[this.key] = id;
  }
}

export type ReferenceVisit = (reference: Reference) => void;

type Holder = Record<string, unknown>;

export function isHolder(value: unknown): value is Holder {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

/** The objects of a list; anything else (a missing list, a stray value) gives none. */
export function records(list: unknown): Holder[] {
  return Array.isArray(list) ? list.filter(isHolder) : [];
}

/** Walks a value found under a key for the references inside it. */
export type Walker = (visitor: ReferenceVisitor, value: unknown) => void;

/** Nesting deeper than this is walked later from a list rather than by recursion. */
const NESTING_WALKED_IN_PLACE = 200;

/** Reports references under the site last named with `at`. Documents are read as open records. */
export class ReferenceVisitor {
  private site: ReferenceSite = { at: "project" };
  private label: SiteLabel = "";
  private depth = 0;
  private readonly deferred: { walk: Walker; value: unknown; site: ReferenceSite; label: SiteLabel }[] = [];

  constructor(private readonly visit: ReferenceVisit) {}

  at(site: ReferenceSite, label: SiteLabel): void {
    this.site = site;
    this.label = label;
  }

  /** A single-id field; it counts only when it holds a non-empty text. */
  field(kind: RefKind, holder: unknown, key: string): void {
    if (!isHolder(holder)) return;
    const value = holder[key];
    if (typeof value !== "string" || value === "") return;
    this.visit(new Reference(kind, value, this.site, this.label, holder, key));
  }

  /**
   * Walks a nested value. Conditions and effect lists nest without limit in a document, so past a depth
   * the rest is kept, with its site, for `finish`: no document can exhaust the call stack.
   */
  descend(walk: Walker, value: unknown): void {
    if (this.depth >= NESTING_WALKED_IN_PLACE) {
      this.deferred.push({ walk, value, site: this.site, label: this.label });
      return;
    }
    this.depth++;
    try {
      walk(this, value);
    } finally {
      this.depth--;
    }
  }

  /** Walks what `descend` kept for later, and what that keeps in turn. */
  finish(): void {
    for (let next = this.deferred.pop(); next; next = this.deferred.pop()) {
      this.at(next.site, next.label);
      next.walk(this, next.value);
    }
  }

  /** A list of ids, where every element counts. */
  elements(kind: RefKind, list: unknown): void {
    if (!Array.isArray(list)) return;
    list.forEach((value: unknown, index) => {
      if (typeof value === "string") this.visit(new Reference(kind, value, this.site, this.label, list, index));
    });
  }
}
