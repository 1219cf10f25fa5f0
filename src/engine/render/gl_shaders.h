#pragma once
// The GLSL of the GL back-end's programs: widgets and sprites, lit and toon
// meshes, instanced toon shapes and the colour grade.

#include <array>
#include <cstddef>

namespace engine::gl_shaders {

inline constexpr const char* kUiVs = R"(#version 300 es
uniform mat4 uViewProjection;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in float aEdge;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
out float vEdge;
void main() {
  vUv = aUv;
  vColor = aColor;
  vOutline = aOutline;
  vEdge = aEdge;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
})";

// The widget fragment programs, one per kind of batch, since a software
// rasteriser runs both sides of a branch. Pictures take the sprites' program
// unwashed (kPlainSpriteFs): sampled as they are, times the vertex's colour.

// A glyph's distance field fills above 0.5 and draws its outline down to the
// vertex's edge value, both edges smoothed over about a pixel whatever the
// text's scale.
inline constexpr const char* kUiFieldFs = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
in float vEdge;
out vec4 outColor;
void main() {
  float d = texture(uTexture, vUv).r;
  float s = max(fwidth(d) * 0.75, 0.001);
  float fill = smoothstep(0.5 - s, 0.5 + s, d);
  float outer = smoothstep(vEdge - s, vEdge + s, d);
  outColor = mix(vOutline, vColor, fill) * outer;
})";

// A stencil pass keeps only the fragments whose alpha reaches the cut.
inline constexpr const char* kUiCutFs = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
uniform float uCut;
in vec2 vUv;
out vec4 outColor;
void main() {
  if (texture(uTexture, vUv).a < uCut) discard;
  outColor = vec4(0.0);
})";

inline constexpr const char* kMeshVs = R"(#version 300 es
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform float uOutline;
uniform vec4 uUvRect;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
void main() {
  vec3 n = normalize(uNormalMatrix * aNormal);
  vec4 w = uModel * vec4(aPosition, 1.0);
  w.xyz += n * uOutline;
  vNormal = n;
  vWorld = w.xyz;
  vUv = vec2(mix(uUvRect.x, uUvRect.z, aUv.x), mix(uUvRect.y, uUvRect.w, aUv.y));
  gl_Position = uViewProjection * w;
})";

// The parts one after another, as one string made when compiled.
template <std::size_t... N>
constexpr std::array<char, (N + ...) - sizeof...(N) + 1> JoinSource(const char (&... parts)[N]) {
  std::array<char, (N + ...) - sizeof...(N) + 1> out{};
  std::size_t at = 0;
  auto put = [&](const char* part, std::size_t size) {
    for (std::size_t i = 0; i + 1 < size; ++i)
      out[at++] = part[i];
  };
  (put(parts, N), ...);
  return out;
}

// The toon shading's tones, shared by the programs that shade: the shade
// colour, and the lit one past a narrow edge where the light's cosine turns
// positive; and the small round highlight where the half vector between the
// light and the eye meets the normal. Macros rather than functions, whose
// parameters would take the fragment programs' default precision.
inline constexpr char kToneSource[] = R"(
#define TONE(shade, lit, cosine) mix(shade, lit, smoothstep(0.0, 0.06, cosine))
#define SHINE(c, n, light, eye, amount) \
  mix(c, vec3(1.0, 0.98, 0.92), smoothstep(0.965, 0.975, dot(n, normalize(light + eye))) * amount)
)";
inline constexpr char kFragmentHead[] = "#version 300 es\nprecision mediump float;\n";
// What lies under an even wash over the view (fever's tint) is drawn washed
// already, sparing a pass over every pixel: each colour moves toward the
// wash's by its share, as the wash laid over it would, and a colour partly
// see-through takes the wash's in proportion to its cover, the rest coming
// from what it is blended over, washed in turn. Where nothing is washed
// uWash is 0 and leaves the colour as it is.
inline constexpr char kWashSource[] = R"(
uniform vec4 uWash;
#define WASHED(c) vec4(mix((c).rgb, uWash.rgb * (c).a, uWash.a), (c).a)
)";

// Sprites: the picture times the vertex's colour. The sprites' own program
// washes it; widgets and the bench's bare program take it as it is.
inline constexpr char kSpriteFsBody[] = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
void main() { outColor = WASHED(texture(uTexture, vUv) * vColor); })";
inline constexpr auto kWashedSpriteFs = JoinSource(kFragmentHead, kWashSource, kSpriteFsBody);
inline constexpr auto kPlainSpriteFs = JoinSource(kFragmentHead, "#define WASHED(c) (c)\n", kSpriteFsBody);

// The fragment programs of single meshes, one per pass (a software
// rasteriser runs both sides of a branch). The toon one: two tones split
// sharply at the terminator, and a small round highlight where the half
// vector meets the normal.
inline constexpr char kMeshToonFsBody[] = R"(
uniform vec4 uColor;
uniform vec4 uShade;
uniform vec3 uLight;
uniform vec3 uCamera;
uniform float uHighlight;
uniform sampler2D uTexture;
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
out vec4 outColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  vec3 n = normalize(vNormal);
  vec3 l = normalize(uLight);
  vec3 c = TONE(uShade.rgb, uColor.rgb, dot(n, l)) * t.rgb;
  c = SHINE(c, n, l, normalize(uCamera - vWorld), uHighlight);
  outColor = WASHED(vec4(c * uColor.a, uColor.a));
})";
inline constexpr auto kMeshToonFs = JoinSource(kFragmentHead, kToneSource, kWashSource, kMeshToonFsBody);

inline constexpr char kMeshOutlineFsBody[] = R"(
uniform vec4 uOutlineColor;
out vec4 outColor;
void main() {
  outColor = WASHED(uOutlineColor);
})";
inline constexpr auto kMeshOutlineFs = JoinSource(kFragmentHead, kWashSource, kMeshOutlineFsBody);

// Faces: the picture as it is, tinted.
inline constexpr char kMeshUnlitFsBody[] = R"(
uniform vec4 uColor;
uniform sampler2D uTexture;
in vec2 vUv;
out vec4 outColor;
void main() {
  outColor = WASHED(texture(uTexture, vUv) * uColor);
})";
inline constexpr auto kMeshUnlitFs = JoinSource(kFragmentHead, kWashSource, kMeshUnlitFsBody);

// The same toon shading for many instances of one shape: each instance's
// transform, colours and outline come with it as attributes. One source for
// the four passes, each writing only what its fragment program reads: a
// software rasteriser sets up every value written for every triangle, read
// or not.
inline constexpr char kInstancedVsBody[] = R"(
uniform mat4 uViewProjection;
uniform vec3 uLight;  // of unit length
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 11) in vec3 aNormal0;  // the normal matrix, column by column
layout(location = 12) in vec3 aNormal1;
layout(location = 13) in vec3 aNormal2;
#if defined(OUTLINE)
layout(location = 9) in vec4 aOutlineColor;
flat out vec4 vFlatColor;
#else
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aShade;
#if defined(FLAT)
flat out vec4 vFlatColor;
#else
flat out vec4 vColor;
flat out vec4 vShade;
#endif
#endif
#if defined(OUTLINE) || defined(HIGHLIGHT)
layout(location = 10) in vec2 aParams;  // outline width, highlight
#endif
#if defined(TOON)
out float vLit;
#elif defined(HIGHLIGHT)
out vec3 vNormal;
out vec3 vWorld;
flat out float vHighlight;
#endif
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec3 n = normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal);
  vec4 w = model * vec4(aPosition, 1.0);
#if defined(OUTLINE)
  w.xyz += n * aParams.x;
  vFlatColor = aOutlineColor;
#elif defined(FLAT)
  // A shape of one face has one tone all over: chosen here, at its corners,
  // it leaves the rasteriser nothing to interpolate across the face.
  vFlatColor = vec4(TONE(aShade.rgb, aColor.rgb, dot(n, uLight)) * aColor.a, aColor.a);
#else
  vColor = aColor;
  vShade = aShade;
#endif
#if defined(TOON)
  // The light's cosine varies linearly across a face of unit normals, and its
  // sign, where the tones split, is that of the true per-pixel one.
  vLit = dot(n, uLight);
#elif defined(HIGHLIGHT)
  vNormal = n;
  vWorld = w.xyz;
  vHighlight = aParams.y;
#endif
  gl_Position = uViewProjection * w;
})";

inline constexpr auto kInstancedToonVs = JoinSource("#version 300 es\n#define TOON\n", kInstancedVsBody);
inline constexpr auto kInstancedHighlightVs = JoinSource("#version 300 es\n#define HIGHLIGHT\n", kInstancedVsBody);
inline constexpr auto kInstancedOutlineVs = JoinSource("#version 300 es\n#define OUTLINE\n", kInstancedVsBody);
inline constexpr auto kInstancedFlatVs = JoinSource("#version 300 es\n#define FLAT\n", kToneSource, kInstancedVsBody);

// The fragment programs of the instanced shapes. A software rasteriser runs
// both sides of a branch, so each pass has a program of its own: the toon
// tones with the highlight, without it (materials whose highlight is 0), and
// one colour a face for the outline and for shapes of a single face (see
// MeshPasses::flatFirst), whose tone the vertex program chooses.
inline constexpr char kInstancedFlatFsBody[] = R"(
flat in vec4 vFlatColor;
out vec4 outColor;
void main() {
  outColor = WASHED(vFlatColor);
})";
inline constexpr auto kInstancedFlatFs = JoinSource(kFragmentHead, kWashSource, kInstancedFlatFsBody);

inline constexpr char kInstancedToonFsBody[] = R"(
in float vLit;
flat in vec4 vColor;
flat in vec4 vShade;
out vec4 outColor;
void main() {
  vec3 c = TONE(vShade.rgb, vColor.rgb, vLit);
  outColor = WASHED(vec4(c * vColor.a, vColor.a));
})";
inline constexpr auto kInstancedToonFs = JoinSource(kFragmentHead, kToneSource, kWashSource, kInstancedToonFsBody);

inline constexpr char kInstancedHighlightFsBody[] = R"(
uniform highp vec3 uLight;  // of unit length, shared with the vertex program
uniform vec3 uCamera;
in vec3 vNormal;
in vec3 vWorld;
flat in vec4 vColor;
flat in vec4 vShade;
flat in float vHighlight;
out vec4 outColor;
void main() {
  vec3 n = normalize(vNormal);
  vec3 c = TONE(vShade.rgb, vColor.rgb, dot(n, uLight));
  c = SHINE(c, n, uLight, normalize(uCamera - vWorld), vHighlight);
  outColor = WASHED(vec4(c * vColor.a, vColor.a));
})";
inline constexpr auto kInstancedHighlightFs =
    JoinSource(kFragmentHead, kToneSource, kWashSource, kInstancedHighlightFsBody);

inline constexpr const char* kGradeVs = R"(#version 300 es
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
})";

inline constexpr const char* kGradeFs = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
uniform vec4 uFilter;
uniform float uSaturation;
uniform float uContrast;
uniform vec4 uRect;  // the view's place in the copy
in vec2 vUv;
out vec4 outColor;
void main() {
  vec3 c = texture(uTexture, uRect.xy + vUv * uRect.zw).rgb * uFilter.rgb;
  float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
  c = mix(vec3(luma), c, uSaturation);
  c = (c - 0.5) * uContrast + 0.5;
  outColor = vec4(clamp(c, 0.0, 1.0), 1.0);
})";

}  // namespace engine::gl_shaders
