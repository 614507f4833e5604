// The shell's own tooltips in place of the native ones: the same look in both themes, a steady delay, and
// none left hanging over a pressed button.

export const TOOLTIP_DELAY_MS = 700;
/** A tooltip shown this soon after the previous one hid appears at once: the pointer is browsing. */
export const TOOLTIP_WARM_MS = 1000;
const GAP_PX = 6;
const EDGE_PX = 8;

/** Where the box goes: centred under the element, kept inside the window, above it when there is no room below. */
export function tooltipPosition(anchor: DOMRect, box: { width: number; height: number }, view: { width: number; height: number }): { left: number; top: number } {
  const centred = anchor.left + anchor.width / 2 - box.width / 2;
  const left = Math.max(EDGE_PX, Math.min(centred, view.width - EDGE_PX - box.width));
  const below = anchor.bottom + GAP_PX;
  const top = below + box.height > view.height - EDGE_PX ? anchor.top - GAP_PX - box.height : below;
  return { left, top };
}

export function installTooltips(root: Document = document): () => void {
  const box = root.createElement("div");
  box.className = "tooltip";
  box.setAttribute("role", "tooltip");
  box.hidden = true;
  root.body.append(box);
  let owner: HTMLElement | null = null;
  let title = "";
  let timer: ReturnType<typeof setTimeout> | undefined;
  let hiddenAt = -Infinity;

  const show = () => {
    if (!owner) return;
    box.textContent = title;
    box.hidden = false;
    const place = tooltipPosition(owner.getBoundingClientRect(), box.getBoundingClientRect(), { width: innerWidth, height: innerHeight });
    box.style.left = `${place.left}px`;
    box.style.top = `${place.top}px`;
  };
  const hide = () => {
    clearTimeout(timer);
    if (!box.hidden) hiddenAt = performance.now();
    box.hidden = true;
    if (owner) {
      owner.setAttribute("title", title);
      owner = null;
    }
  };
  const onOver = (event: Event) => {
    const target = event.target instanceof Element ? event.target.closest<HTMLElement>("[title]") : null;
    if (!target || target === owner) return;
    hide();
    title = target.getAttribute("title") ?? "";
    if (title === "") return;
    owner = target;
    // Moved aside so the native tooltip stays away; put back on leaving.
    target.removeAttribute("title");
    if (performance.now() - hiddenAt < TOOLTIP_WARM_MS) show();
    else timer = setTimeout(show, TOOLTIP_DELAY_MS);
  };
  const onOut = (event: Event) => {
    const next = (event as MouseEvent).relatedTarget;
    if (owner && !(next instanceof Node && owner.contains(next))) hide();
  };
  root.addEventListener("mouseover", onOver);
  root.addEventListener("mouseout", onOut);
  root.addEventListener("mousedown", hide, true);
  return () => {
    hide();
    root.removeEventListener("mouseover", onOver);
    root.removeEventListener("mouseout", onOut);
    root.removeEventListener("mousedown", hide, true);
    box.remove();
  };
}
