#pragma once
// The least an OpenGL ES program does to draw a list of textured quads: one
// upload and one call with one texture. The bench holds the renderer's cost
// against it, in the same context.

#include <cstdint>
#include <memory>
#include <span>

#include "engine/render/render_backend.h"

namespace engine {

class GlBaseline {
 public:
  // Needs a current context; `rgba` is the one texture, rows from the top.
  // Throws std::runtime_error when the shader does not build.
  GlBaseline(int width, int height, const std::uint8_t* rgba);
  ~GlBaseline();
  // Clears the surface and draws the quads in one call.
  void Draw(const Mat4& viewProjection, std::span<const SpriteVertex> quads, int width, int height);
  // Waits until the drawing is done.
  static void Finish();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
