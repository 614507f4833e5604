// Compiling and linking end construction when they fail, with the driver's log for the author.

/** A program whose compiling and linking were asked for; its outcome is read only when it is needed. */
export interface StartedProgram {
  program: WebGLProgram;
  vertex: WebGLShader;
  fragment: WebGLShader;
}

function createShader(gl: WebGL2RenderingContext, type: GLenum, source: string): WebGLShader {
  const shader = gl.createShader(type);
  if (!shader) throw new Error(`シェーダのコンパイルに失敗しました:\n${gl.getError()}`);
  gl.shaderSource(shader, source);
  gl.compileShader(shader);
  return shader;
}

/**
 * Asks for the program without waiting for it: drivers that compile on another thread (or in another
 * process) go on while the page does other work, until `finishProgram` reads the outcome.
 */
export function startProgram(gl: WebGL2RenderingContext, vertexSource: string, fragmentSource: string): StartedProgram {
  const vertex = createShader(gl, gl.VERTEX_SHADER, vertexSource);
  const fragment = createShader(gl, gl.FRAGMENT_SHADER, fragmentSource);
  const program = gl.createProgram();
  gl.attachShader(program, vertex);
  gl.attachShader(program, fragment);
  gl.linkProgram(program);
  return { program, vertex, fragment };
}

/** The linked program, or the compiler's or linker's message. */
export function finishProgram(gl: WebGL2RenderingContext, { program, vertex, fragment }: StartedProgram): WebGLProgram {
  const failedShader = [vertex, fragment].find((shader) => !gl.getShaderParameter(shader, gl.COMPILE_STATUS));
  const log = failedShader ? (gl.getShaderInfoLog(failedShader) ?? "") : "";
  const linked = !failedShader && gl.getProgramParameter(program, gl.LINK_STATUS) === true;
  const linkLog = failedShader || linked ? "" : (gl.getProgramInfoLog(program) ?? "");
  // The linked program keeps what it needs; the shader objects are no longer wanted either way.
  gl.deleteShader(vertex);
  gl.deleteShader(fragment);
  if (failedShader) {
    gl.deleteProgram(program);
    throw new Error(`シェーダのコンパイルに失敗しました:\n${log}`);
  }
  if (!linked) {
    gl.deleteProgram(program);
    throw new Error(`シェーダのリンクに失敗しました:\n${linkLog}`);
  }
  return program;
}

export function linkProgram(gl: WebGL2RenderingContext, vertexSource: string, fragmentSource: string): WebGLProgram {
  return finishProgram(gl, startProgram(gl, vertexSource, fragmentSource));
}
