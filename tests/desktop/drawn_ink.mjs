// Where the text of a control is drawn, read from the window's own screenshot: the page decodes it
// onto a canvas and looks inside each element's box for pixels that stand out from the box's fill.

// For each element the selector finds that is in sight, how far the middle of its ink lies below the middle of its box
// in CSS pixels (negative: above), or null when nothing is drawn in it. The box's `right` pixels at its
// right edge (a caret, a spin button) are left out.
export async function inkOffsets(studio, selector, { right = 24 } = {}) {
  const png = (await studio.screenshot()).toString("base64");
  return studio.executeAsync(
    `const [png, selector, right, done] = arguments;
    const image = new Image();
    image.onload = () => {
      const canvas = document.createElement("canvas");
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      const scale = image.width / window.innerWidth;
      const shown = (element) => {
        const box = element.getBoundingClientRect();
        return box.height > 0 && document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2) === element;
      };
      done([...document.querySelectorAll(selector)].filter(shown).map((element) => {
        const box = element.getBoundingClientRect();
        const left = Math.round((box.left + 4) * scale), top = Math.round((box.top + 2) * scale);
        const width = Math.round((box.width - 4 - right) * scale), height = Math.round((box.height - 4) * scale);
        const data = context.getImageData(left, top, width, height).data;
        const inked = [];
        for (let y = 0; y < height; y++) {
          for (let x = 0; x < width; x++) {
            const at = (y * width + x) * 4;
            if (Math.abs(data[at] - data[0]) + Math.abs(data[at + 1] - data[1]) + Math.abs(data[at + 2] - data[2]) > 120) {
              inked.push(y);
              break;
            }
          }
        }
        if (inked.length === 0) return null;
        return (top + (inked[0] + inked[inked.length - 1]) / 2) / scale - (box.top + box.height / 2);
      }));
    };
    image.src = "data:image/png;base64," + png;`,
    [png, selector, right],
  );
}
