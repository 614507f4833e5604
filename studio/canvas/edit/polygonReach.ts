/** Squared distance within which a vertex or an edge midpoint is grabbed, in window-canvas units. */
const VERTEX_REACH_SQUARED = 144;

export type PolygonGrab = { kind: "vertex"; index: number } | { kind: "edge"; index: number } | null;

function nearestWithin(candidates: readonly (readonly [number, number])[], x: number, y: number): number {
  let best = -1;
  let bestDistance = VERTEX_REACH_SQUARED;
  candidates.forEach(([cx, cy], index) => {
    const distance = (cx - x) ** 2 + (cy - y) ** 2;
    // Later entries win ties: they are drawn over the earlier ones.
    if (distance <= bestDistance) {
      best = index;
      bestDistance = distance;
    }
  });
  return best;
}

/**
 * What a press at (x, y) grabs of a polygon: the nearest vertex within reach, else the nearest edge
 * midpoint (edge i runs from vertex i to the next, the last back to the first), else nothing.
 */
export function polygonGrab(points: readonly (readonly [number, number])[], x: number, y: number): PolygonGrab {
  const vertex = nearestWithin(points, x, y);
  if (vertex >= 0) return { kind: "vertex", index: vertex };
  const midpoints = points.map(([x0, y0], i) => {
    const [x1, y1] = points[(i + 1) % points.length]!;
    return [(x0 + x1) / 2, (y0 + y1) / 2] as const;
  });
  const edge = nearestWithin(midpoints, x, y);
  return edge >= 0 ? { kind: "edge", index: edge } : null;
}
