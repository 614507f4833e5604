// How far the ink of rasterized labels lies from the middle of their textures, read back from the GPU.
// Run as the same function in Chromium and in the desktop window, so both engines are held to one
// measure: label text → distance of its ink centre from its texture's centre, in style pixels.
(function inkOffsets(rasterizer, gl) {
  const labels = [
    { text: "Play gjpqy", style: {} },
    { text: "はじめる", style: { strokeWidth: 3 } },
    { text: "ろくろを回す", style: { size: 40 } },
    { text: "ABC", style: { size: 18 } },
  ];
  const offsets = {};
  for (const { text, style } of labels) {
    const drawn = rasterizer.get(text, style);
    const tw = Math.ceil(drawn.w * rasterizer.ratio);
    const th = Math.ceil(drawn.h * rasterizer.ratio);
    const framebuffer = gl.createFramebuffer();
    gl.bindFramebuffer(gl.FRAMEBUFFER, framebuffer);
    gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, drawn.tex, 0);
    const pixels = new Uint8Array(tw * th * 4);
    gl.readPixels(0, 0, tw, th, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    gl.bindFramebuffer(gl.FRAMEBUFFER, null);
    gl.deleteFramebuffer(framebuffer);
    let top = -1;
    let bottom = -1;
    for (let y = 0; y < th; y++) {
      for (let x = 0; x < tw; x++) {
        if (pixels[(y * tw + x) * 4 + 3] > 0) {
          if (top < 0) top = y;
          bottom = y + 1;
          break;
        }
      }
    }
    offsets[text] = top < 0 ? null : Math.abs((top + bottom) / 2 - th / 2) / rasterizer.ratio;
  }
  return offsets;
})
