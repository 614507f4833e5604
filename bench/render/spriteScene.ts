// The benchmark's scene, the same for both renderers: where each sprite sits and which picture it shows.

export interface SpritePlacement {
  x: number;
  y: number;
  /** Index into the scene's pictures. */
  picture: number;
}

/** The surface both renderers draw on, in device pixels. */
export const SURFACE = { w: 1024, h: 768 } as const;
/** Pictures are small so that filling pixels (the GPU's part) stays far below the CPU's part. */
export const PICTURE_SIZE = 8;

/**
 * `quads` sprites over `pictures` pictures. Neighbours in drawing order show different pictures, the
 * order a scene of many separate layers draws in; past the context's texture units every renderer has
 * to break its batches there.
 */
export function spritePlacements(quads: number, pictures: number): SpritePlacement[] {
  const columns = SURFACE.w - PICTURE_SIZE;
  const rows = SURFACE.h - PICTURE_SIZE;
  // A fixed stride walks the surface evenly without a random source.
  const stride = 7919;
  return Array.from({ length: quads }, (_, i) => {
    const cell = (i * stride) % (columns * rows);
    return { x: cell % columns, y: Math.floor(cell / columns), picture: i % pictures };
  });
}

/** One picture of solid colour with a darker border, premultiplied (it is opaque), as a canvas. */
export function pictureCanvas(index: number): HTMLCanvasElement {
  const canvas = document.createElement("canvas");
  canvas.width = PICTURE_SIZE;
  canvas.height = PICTURE_SIZE;
  const ctx = canvas.getContext("2d");
  if (!ctx) throw new Error("Canvas2D コンテキストを取得できませんでした");
  const hue = (index * 137.5) % 360;
  ctx.fillStyle = `hsl(${hue} 60% 35%)`;
  ctx.fillRect(0, 0, PICTURE_SIZE, PICTURE_SIZE);
  ctx.fillStyle = `hsl(${hue} 70% 60%)`;
  ctx.fillRect(1, 1, PICTURE_SIZE - 2, PICTURE_SIZE - 2);
  return canvas;
}
