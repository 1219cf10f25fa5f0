/*
 * Draws a list of textured quads with one program, one texture and one indexed call, through a
 * vertex array set up once in the constructor. Draw uploads the vertices anew on each call but
 * rebuilds the indices only when the number of quads changes. The context the objects were made in
 * must be current for drawing and for destruction.
 */
#include "engine/render/gl_baseline.h"

#include <GLES3/gl3.h>

#include <vector>

#include "engine/render/gl_shaders.h"
#include "engine/render/gl_shared.h"

namespace engine {
struct GlBaseline::Impl {
  GLuint program = 0, vao = 0, vbo = 0, ibo = 0, texture = 0;
  GLint viewProjection = -1;
  std::size_t quads = 0;
};

GlBaseline::GlBaseline(int width, int height, const std::uint8_t* rgba) : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  m.program = gl::Link(gl::kSpriteVs, gl_shaders::kPlainSpriteFs.data());
  m.viewProjection = glGetUniformLocation(m.program, "uViewProjection");
  m.texture = gl::MakeTexture(width, height, rgba, true, 0);
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ibo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  gl::SpriteVertexLayout();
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
  // Four vertices make a quad and six indices draw it: 8 vertices give n = 2 and 12 indices. One
  // to three left over are uploaded but not drawn.
  std::size_t n = quads.size() / 4;
  glBindVertexArray(m.vao);
  // The vertex array remembers its index buffer, so binding it is enough for this upload to reach
  // `ibo`; GL_ARRAY_BUFFER is not part of that state and is bound by hand below.
  if (n != m.quads) {
    std::vector<std::uint32_t> indices = gl::QuadIndices(n);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
    m.quads = n;
  }
  // Comes before the clear, which a scissor rectangle would cut as well.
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
