// The floor pages the player is measured against, as one page script whose mode the runner sets on
// `window.floorMode` before it runs:
//  - "quad": a bare WebGL2 page drawing full-screen textured quads every frame, blended as the player
//    blends, over `window.floor.coverage` surfaces (one until the runner sets it): whole quads, then one
//    over the part of the surface left;
//  - "empty": a page that draws nothing at all;
//  - "frames": a page that asks for every animation frame and draws nothing, as a game loop on a
//    still screen does at the least.
// Every mode records when its first frame came (`window.floor.firstFrameMs`, on the page clock).
const mode = window.floorMode ?? "empty";
window.floor = { mode, firstFrameMs: null, coverage: 1, surface: null, gl: null, frame: null };

function fullWindowCanvas() {
  document.body.style.margin = "0";
  document.body.style.overflow = "hidden";
  const canvas = document.createElement("canvas");
  canvas.style.display = "block";
  canvas.style.width = "100vw";
  canvas.style.height = "100vh";
  document.body.append(canvas);
  const size = () => {
    canvas.width = Math.round(window.innerWidth * (window.devicePixelRatio || 1));
    canvas.height = Math.round(window.innerHeight * (window.devicePixelRatio || 1));
  };
  size();
  window.addEventListener("resize", size);
  return canvas;
}

function compile(gl, type, source) {
  const shader = gl.createShader(type);
  gl.shaderSource(shader, source);
  gl.compileShader(shader);
  return shader;
}

/** One textured quad over the whole surface: the least a sprite renderer does per frame. */
function quadDrawer(gl) {
  const program = gl.createProgram();
  gl.attachShader(program, compile(gl, gl.VERTEX_SHADER, `#version 300 es
in vec2 a_pos;
out vec2 v_uv;
void main() { v_uv = a_pos * 0.5 + 0.5; gl_Position = vec4(a_pos, 0.0, 1.0); }`));
  gl.attachShader(program, compile(gl, gl.FRAGMENT_SHADER, `#version 300 es
precision highp float;
uniform sampler2D u_texture;
in vec2 v_uv;
out vec4 outColor;
void main() { outColor = texture(u_texture, v_uv); }`));
  gl.linkProgram(program);
  gl.useProgram(program);
  gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
  gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
  const location = gl.getAttribLocation(program, "a_pos");
  gl.enableVertexAttribArray(location);
  gl.vertexAttribPointer(location, 2, gl.FLOAT, false, 0, 0);
  const size = 256;
  const pixels = new Uint8Array(size * size * 4).map((_, i) => (i * 37) & 0xff);
  gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
  gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA8, size, size, 0, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
  gl.enable(gl.BLEND);
  gl.blendFuncSeparate(gl.ONE, gl.ONE_MINUS_SRC_ALPHA, gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
  return (w, h) => {
    const { coverage } = window.floor;
    const whole = Math.floor(coverage);
    for (let i = 0; i < whole; i++) gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    const part = coverage - whole;
    if (part > 0) {
      gl.viewport(0, 0, w, Math.round(h * part));
      gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    }
  };
}

if (mode === "empty") {
  requestAnimationFrame(() => (window.floor.firstFrameMs = performance.now()));
} else if (mode === "frames") {
  const frame = () => {
    window.floor.firstFrameMs ??= performance.now();
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
} else {
  const canvas = fullWindowCanvas();
  const gl = canvas.getContext("webgl2", { alpha: false, antialias: false, depth: false, stencil: false });
  const drawQuads = quadDrawer(gl);
  window.floor.gl = gl;
  // The runner times a frame through window.floor.frame, as it times the player's.
  window.floor.frame = () => {
    // Given the player's surface, the floor draws on one of that size, so that both fill as many pixels.
    const { surface } = window.floor;
    if (surface && (canvas.width !== surface.w || canvas.height !== surface.h)) {
      canvas.width = surface.w;
      canvas.height = surface.h;
    }
    gl.viewport(0, 0, canvas.width, canvas.height);
    gl.clearColor(0.09, 0.11, 0.12, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    drawQuads(canvas.width, canvas.height);
    window.floor.firstFrameMs ??= performance.now();
  };
  const loop = (now) => {
    window.floor.frame(now);
    requestAnimationFrame(loop);
  };
  requestAnimationFrame(loop);
}
