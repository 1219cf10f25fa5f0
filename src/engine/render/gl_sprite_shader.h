#pragma once
// The sprite shader's sources, shared by the back-end and the bare reference
// that the benchmark measures it against, so both draw exactly alike.

namespace engine::gl {

inline constexpr const char* kSpriteVs = R"(#version 300 es
uniform mat4 uViewProjection;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
})";

inline constexpr const char* kSpriteFs = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
void main() { outColor = texture(uTexture, vUv) * vColor; })";

}  // namespace engine::gl
