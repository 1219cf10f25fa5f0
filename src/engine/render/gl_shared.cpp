#include "engine/render/gl_shared.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/render/atlas_page.h"
#include "engine/render/render_backend.h"

namespace engine::gl {
namespace {

GLuint Compile(GLenum kind, const char* source) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    glDeleteShader(s);
    throw std::runtime_error(std::string("a shader does not compile: ") + log);
  }
  return s;
}

}  // namespace

GLuint Link(const char* vs, const char* fs) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs);
  GLuint f = 0;
  try {
    f = Compile(GL_FRAGMENT_SHADER, fs);
  } catch (...) {
    glDeleteShader(v);
    throw;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    glDeleteProgram(p);
    throw std::runtime_error(std::string("a shader does not link: ") + log);
  }
  return p;
}

void VertexLayout(GLsizei stride, std::initializer_list<VertexAttribute> attributes, std::size_t first,
                  GLuint divisor) {
  for (const VertexAttribute& a : attributes) {
    glEnableVertexAttribArray(a.location);
    glVertexAttribPointer(a.location, a.size, a.type, a.normalized, stride, reinterpret_cast<void*>(first + a.offset));
    glVertexAttribDivisor(a.location, divisor);
  }
}

void SpriteVertexLayout() {
  VertexLayout(sizeof(SpriteVertex), {{0, 3, GL_FLOAT, GL_FALSE, 0},
                                      {1, 2, GL_FLOAT, GL_FALSE, offsetof(SpriteVertex, u)},
                                      {2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(SpriteVertex, color)}});
}

void Stream(GLuint vbo, GLsizeiptr& capacity, const void* data, std::size_t size) {
  Stream(vbo, capacity, data, size, 0, size);
}

void Stream(GLuint vbo, GLsizeiptr& capacity, const void* data, std::size_t size, std::size_t from, std::size_t to) {
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  auto bytes = static_cast<GLsizeiptr>(size);
  if (bytes > capacity) {
    capacity = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, capacity, nullptr, GL_STREAM_DRAW);
  }
  if (to > from)
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(from), static_cast<GLsizeiptr>(to - from),
                    static_cast<const std::uint8_t*>(data) + from);
}

std::vector<std::uint32_t> QuadIndices(std::size_t quads) {
  std::vector<std::uint32_t> indices(quads * 6);
  for (std::size_t q = 0; q < quads; ++q) {
    auto v = static_cast<std::uint32_t>(q * 4);
    std::uint32_t* i = &indices[q * 6];
    i[0] = v, i[1] = v + 1, i[2] = v + 2, i[3] = v, i[4] = v + 2, i[5] = v + 3;
  }
  return indices;
}

GLuint MakeTexture(int width, int height, const std::uint8_t* pixels, bool mipmaps, int skipLevels,
                   bool singleChannel) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  mipmaps = mipmaps && !singleChannel;
  int levels = 1;
  if (mipmaps) {
    for (int s = std::max(width, height); s > 1; s /= 2)
      ++levels;
  }
  // Immutable storage holds every level from the start: a mutable texture
  // whose mipmaps are generated afterwards is stored twice by some drivers,
  // once as uploaded and once as a whole chain.
  glTexStorage2D(GL_TEXTURE_2D, levels, singleChannel ? GL_R8 : GL_RGBA8, width, height);
  if (pixels) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, singleChannel ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (mipmaps) {
    // The levels are halved here rather than by the driver, which on a
    // software rasteriser draws each level through its own pipeline and first
    // finishes whatever the frame has drawn so far.
    if (pixels) {
      AtlasPageImage level = NextMipLevel({pixels, static_cast<std::size_t>(width) * height * 4}, width, height);
      for (int l = 1; l < levels; ++l) {
        glTexSubImage2D(GL_TEXTURE_2D, l, 0, 0, level.width, level.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        level.pixels.data());
        if (l + 1 < levels) level = NextMipLevel(level.pixels, level.width, level.height);
      }
    }
    // From the nearest level, filtered: pictures are drawn near their own
    // size, where blending two levels looks the same and a software
    // rasteriser pays for it at every pixel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, std::min(skipLevels, levels - 1));
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
  return t;
}

}  // namespace engine::gl
