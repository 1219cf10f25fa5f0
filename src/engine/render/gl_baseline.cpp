#include "engine/render/gl_baseline.h"

#include <GLES3/gl3.h>

#include <vector>

#include "engine/render/gl_sprite_shader.h"

namespace engine {
struct GlBaseline::Impl {
  GLuint program = 0, vao = 0, vbo = 0, ibo = 0, texture = 0;
  GLint viewProjection = -1;
  std::size_t quads = 0;
};

GlBaseline::GlBaseline(int width, int height, const std::uint8_t* rgba) : impl_(std::make_unique<Impl>()) {
  auto compile = [](GLenum kind, const char* src) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    return s;
  };
  Impl& m = *impl_;
  m.program = glCreateProgram();
  GLuint vs = compile(GL_VERTEX_SHADER, gl::kSpriteVs), fs = compile(GL_FRAGMENT_SHADER, gl::kSpriteFs);
  glAttachShader(m.program, vs);
  glAttachShader(m.program, fs);
  glLinkProgram(m.program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  m.viewProjection = glGetUniformLocation(m.program, "uViewProjection");
  glGenTextures(1, &m.texture);
  glBindTexture(GL_TEXTURE_2D, m.texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ibo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                        reinterpret_cast<void*>(offsetof(SpriteVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex),
                        reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
  glBindVertexArray(0);
}

GlBaseline::~GlBaseline() {
  glDeleteProgram(impl_->program);
  glDeleteVertexArrays(1, &impl_->vao);
  glDeleteBuffers(1, &impl_->vbo);
  glDeleteBuffers(1, &impl_->ibo);
  glDeleteTextures(1, &impl_->texture);
}

void GlBaseline::Draw(const Mat4& viewProjection, std::span<const SpriteVertex> quads, int width, int height) {
  Impl& m = *impl_;
  std::size_t n = quads.size() / 4;
  glBindVertexArray(m.vao);
  if (n != m.quads) {
    std::vector<std::uint32_t> indices(n * 6);
    for (std::uint32_t q = 0; q < n; ++q) {
      std::uint32_t v = q * 4, *i = &indices[q * 6];
      i[0] = v, i[1] = v + 1, i[2] = v + 2, i[3] = v, i[4] = v + 2, i[5] = v + 3;
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
    m.quads = n;
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glViewport(0, 0, width, height);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size_bytes()), quads.data(), GL_STREAM_DRAW);
  glUseProgram(m.program);
  glUniformMatrix4fv(m.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, m.texture);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
}

void GlBaseline::Finish() {
  glFinish();
}

}  // namespace engine
