// Programs of the sprite batcher. The vertex layout matches QuadBatch: a_pos, a_uv, a_tint, a_hsv, a_tex.

export const spriteVertexSource = `#version 300 es
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_tint;
layout(location = 3) in vec3 a_hsv;
layout(location = 4) in float a_tex;
uniform vec2 u_resolution;
out vec2 v_uv;
// Tint, adjustment and unit are the same at all four corners; flat keeps them exact.
flat out vec4 v_tint;
flat out vec3 v_hsv;
flat out int v_tex;
void main() {
  vec2 clip = a_pos / u_resolution * 2.0 - 1.0;
  gl_Position = vec4(clip.x, -clip.y, 0.0, 1.0);
  v_uv = a_uv;
  v_tint = a_tint;
  v_hsv = a_hsv;
  v_tex = int(a_tex + 0.5);
}
`;

/**
 * The fragment program for `units` texture units. GLSL ES 3.00 indexes sampler arrays only with constants,
 * so the quad's unit is picked by a chain of comparisons, one per unit.
 */
export function spriteFragmentSource(units: number): string {
  const picks: string[] = [];
  for (let unit = 0; unit < units - 1; unit++) {
    picks.push(`  if (v_tex == ${unit}) return texture(u_textures[${unit}], v_uv);`);
  }
  picks.push(`  return texture(u_textures[${units - 1}], v_uv);`);
  return `#version 300 es
precision highp float;
uniform sampler2D u_textures[${units}];
in vec2 v_uv;
flat in vec4 v_tint;
flat in vec3 v_hsv;
flat in int v_tex;
out vec4 outColor;

vec4 sampleUnit() {
${picks.join("\n")}
}

// Luminance-keeping approximate hue rotation.
vec3 rotateHue(vec3 c, float degrees) {
  float a = radians(degrees);
  float s = sin(a);
  float k = cos(a);
  return vec3(
    dot(c, vec3(0.299 + 0.701 * k + 0.168 * s, 0.587 - 0.587 * k + 0.330 * s, 0.114 - 0.114 * k - 0.497 * s)),
    dot(c, vec3(0.299 - 0.299 * k - 0.328 * s, 0.587 + 0.413 * k + 0.035 * s, 0.114 - 0.114 * k + 0.292 * s)),
    dot(c, vec3(0.299 - 0.300 * k + 1.250 * s, 0.587 - 0.588 * k - 1.050 * s, 0.114 + 0.886 * k - 0.203 * s)));
}

void main() {
  vec4 texel = sampleUnit();
  if (texel.a <= 0.003) discard;
  // Textures are premultiplied; the adjustments are defined on straight colour.
  vec3 rgb = texel.rgb / texel.a;
  if (v_hsv.x != 0.0) rgb = clamp(rotateHue(rgb, v_hsv.x), 0.0, 1.0);
  if (v_hsv.y != 1.0) {
    float l = dot(rgb, vec3(0.299, 0.587, 0.114));
    rgb = clamp(l + (rgb - l) * v_hsv.y, 0.0, 1.0);
  }
  if (v_hsv.z != 1.0) rgb = clamp(rgb * v_hsv.z, 0.0, 1.0);
  float alpha = texel.a * v_tint.a;
  outColor = vec4(rgb * v_tint.rgb * alpha, alpha);
}
`;
}
