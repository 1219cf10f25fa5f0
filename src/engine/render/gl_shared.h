#pragma once
// What the OpenGL ES back-end and the bare reference that the benchmark
// measures it against share, so that both draw exactly alike: the sprite
// shader, programs, the sprite vertex layout, quad indices and textures; and
// the streaming of a frame's vertices, which the back-end's parts share.
// Included only by the render folder's OpenGL sources.

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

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

// Compiles and links a program; throws std::runtime_error with the driver's log.
GLuint Link(const char* vs, const char* fs);
// One attribute of a vertex: its location, how many values of which type
// (bytes read as 0 to 1 when `normalized`), and where in the vertex it lies.
struct VertexAttribute {
  GLuint location;
  GLint size;
  GLenum type;
  GLboolean normalized;
  std::size_t offset;
};
// Points the bound vertex array's `attributes` at the bound buffer, whose
// vertices lie `stride` bytes apart from byte `first` on; each attribute
// moves on every `divisor` instances (every vertex when 0).
void VertexLayout(GLsizei stride, std::initializer_list<VertexAttribute> attributes, std::size_t first = 0,
                  GLuint divisor = 0);
// The layout of SpriteVertex: position, texture coordinates and colour.
void SpriteVertexLayout();
// Uploads a frame's vertices into `vbo`, which grows to twice what a frame needs.
void Stream(GLuint vbo, GLsizeiptr& capacity, const void* data, std::size_t size);
// The same for bytes [from, to) of the `size` at `data` alone, written at
// their own place in the buffer, which is grown to hold all `size`.
void Stream(GLuint vbo, GLsizeiptr& capacity, const void* data, std::size_t size, std::size_t from, std::size_t to);
// Two triangles for each of `quads` quads of four corners.
std::vector<std::uint32_t> QuadIndices(std::size_t quads);
// A texture of RGBA8 pixels, or of one byte a pixel (distance fields) when
// `singleChannel`; rows from the top (v = 0 is the top row), clamped at its
// edges; with mipmaps (RGBA8 alone) the chain is made, each level the last
// halved, and `skipLevels` of the finest dropped.
GLuint MakeTexture(int width, int height, const std::uint8_t* pixels, bool mipmaps, int skipLevels,
                   bool singleChannel = false);

}  // namespace engine::gl
