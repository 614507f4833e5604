import { resolveAssetUrl } from "../content/assetSource";
import { refusalReason } from "../content/refusalReason";
import type { ManifestRecord } from "../content/types";
import { withVersion } from "../content/withVersion";
import { uploadTexture } from "./glTexture";
import { compareNatural } from "./naturalOrder";

export interface TextureEntry {
  entry: ManifestRecord;
  tex: WebGLTexture;
}

/** What one `load` cost; the three phase times are sums over the pictures, `totalMs` is wall time. */
export interface LoadReport {
  count: number;
  bytes: number;
  fetchMs: number;
  decodeMs: number;
  uploadMs: number;
  totalMs: number;
}

const BYTES_PER_PIXEL = 4;

function estimatedBytes(entry: TextureEntry): number {
  return entry.entry.w * entry.entry.h * BYTES_PER_PIXEL;
}

function pictureError(src: string, detail: string, cause?: unknown): Error {
  return new Error(`画像を読めませんでした: ${src}${detail}`, { cause });
}

async function fetchPicture(src: string, version?: string): Promise<Blob> {
  let response: Response;
  try {
    response = await fetch(withVersion(resolveAssetUrl(src), version));
    if (response.ok) return await response.blob();
  } catch (error) {
    throw pictureError(src, "", error);
  }
  throw pictureError(src, await refusalReason(response));
}

/** Root and "common" pictures serve every scene and are never unloaded. */
function alwaysKept(scene: string): boolean {
  return scene === "" || scene === "common";
}

/** The game's pictures on the GPU, by asset id and by name, loaded and freed a scene's worth at a time. */
export class TextureCache {
  readonly map = new Map<string, TextureEntry>();
  readonly byName = new Map<string, TextureEntry[]>();

  constructor(readonly gl: WebGL2RenderingContext) {}

  get size(): number {
    return this.map.size;
  }

  get(id: string): TextureEntry | undefined {
    return this.map.get(id);
  }

  find(name: string): readonly TextureEntry[] {
    return this.byName.get(name) ?? [];
  }

  /** The pictures of `scene` whose name starts with `prefix`, "p2" before "p10". */
  findPrefix(scene: string, prefix: string): TextureEntry[] {
    const found = [...this.map.values()].filter(({ entry }) => entry.scene === scene && entry.name.startsWith(prefix));
    return found.sort((a, b) => compareNatural(a.entry.name, b.entry.name));
  }

  all(): TextureEntry[] {
    return [...this.map.values()];
  }

  loadedScenes(): Set<string> {
    return new Set([...this.map.values()].map(({ entry }) => entry.scene));
  }

  /**
   * Loads `entries` with `workers` fetches in flight. The first picture that cannot be fetched or decoded
   * fails the whole load once the pictures already under way have settled; those loaded stay.
   */
  async load(
    entries: readonly ManifestRecord[],
    onProgress?: (done: number, total: number) => void,
    workers = 8,
    version?: string,
  ): Promise<LoadReport> {
    const started = performance.now();
    const report: LoadReport = { count: entries.length, bytes: 0, fetchMs: 0, decodeMs: 0, uploadMs: 0, totalMs: 0 };
    let next = 0;
    let done = 0;
    let failure: { error: unknown } | undefined;
    const work = async (): Promise<void> => {
      while (!failure && next < entries.length) {
        const record = entries[next++]!;
        try {
          await this.loadOne(record, report, version);
        } catch (error) {
          failure ??= { error };
          return;
        }
        done++;
        onProgress?.(done, entries.length);
      }
    };
    await Promise.all(Array.from({ length: Math.max(1, Math.min(workers, entries.length)) }, work));
    report.totalMs = performance.now() - started;
    if (failure) throw failure.error;
    return report;
  }

  /** Frees every picture outside `scenes` and the always-kept groups; returns the estimated bytes freed. */
  unloadExcept(scenes: Iterable<string>): number {
    const kept = new Set(scenes);
    let freed = 0;
    for (const entry of [...this.map.values()]) {
      const { scene } = entry.entry;
      if (alwaysKept(scene) || kept.has(scene)) continue;
      freed += estimatedBytes(entry);
      this.remove(entry);
    }
    return freed;
  }

  vramBytes(): number {
    let bytes = 0;
    for (const entry of this.map.values()) bytes += estimatedBytes(entry);
    return bytes;
  }

  private async loadOne(record: ManifestRecord, report: LoadReport, version?: string): Promise<void> {
    const fetchStarted = performance.now();
    const blob = await fetchPicture(record.src, version);
    const decodeStarted = performance.now();
    report.fetchMs += decodeStarted - fetchStarted;
    report.bytes += blob.size;
    let bitmap: ImageBitmap;
    try {
      // Premultiplied for the batcher's blending; no colour-space conversion, so pixels keep their stored values.
      bitmap = await createImageBitmap(blob, { premultiplyAlpha: "premultiply", colorSpaceConversion: "none" });
    } catch (error) {
      throw pictureError(record.src, "", error);
    }
    const uploadStarted = performance.now();
    report.decodeMs += uploadStarted - decodeStarted;
    const tex = uploadTexture(this.gl, bitmap, false);
    bitmap.close();
    report.uploadMs += performance.now() - uploadStarted;
    this.store({ entry: record, tex });
  }

  private store(entry: TextureEntry): void {
    // A reload replaces the picture: the old texture is freed and leaves the name index too.
    const older = this.map.get(entry.entry.id);
    if (older) this.remove(older);
    this.map.set(entry.entry.id, entry);
    const named = this.byName.get(entry.entry.name);
    if (named) named.push(entry);
    else this.byName.set(entry.entry.name, [entry]);
  }

  private remove(entry: TextureEntry): void {
    this.gl.deleteTexture(entry.tex);
    this.map.delete(entry.entry.id);
    const named = this.byName.get(entry.entry.name);
    if (!named) return;
    const rest = named.filter((other) => other !== entry);
    if (rest.length > 0) this.byName.set(entry.entry.name, rest);
    else this.byName.delete(entry.entry.name);
  }
}
