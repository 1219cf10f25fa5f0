#pragma once
// The OpenGL ES back-end's meshes and how a frame's shapes are drawn from
// them: a lone mesh with its picture, or many instances of one shape in the
// passes their materials take (toon, with or without a highlight, one tone
// for a flat face, and the outline). Included only by the render folder's
// OpenGL sources.

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/gl_programs.h"
#include "engine/render/render_backend.h"

namespace engine::gl {

class ShapeDrawer {
 public:
  // What it draws is counted into `stats`, the frame's figures.
  explicit ShapeDrawer(RenderStats& stats);
  ~ShapeDrawer();
  ShapeDrawer(const ShapeDrawer&) = delete;
  ShapeDrawer& operator=(const ShapeDrawer&) = delete;

  MeshHandle CreateMesh(std::span<const MeshVertex> vertices, std::span<const std::uint32_t> indices,
                        MeshPasses passes);
  // `texture` is the one the draw's picture names, or a white one.
  void DrawMesh(const MeshDraw& d, GLuint texture);
  void DrawMeshInstances(const MeshInstances& shared, std::span<const MeshInstance> instances);
  // The wash what is drawn from now on lies under (see RenderBackend::SetWash).
  void SetWash(const Color& wash) { wash_ = wash; }
  const Color& Wash() const { return wash_; }

 private:
  struct GlMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    GLsizei shadedFirst = 0, outlineCount = 0;  // the indices of each pass (see MeshPasses)
    GLsizei flatFirst = 0;                      // the lit pass's indices of one face (see MeshPasses), to the end
  };

  // An instance as the instanced vertex program reads it: with its normal
  // matrix worked out once here, not again at each of its vertices.
  struct GpuInstance {
    Mat4 model{1};
    glm::mat3 normal{1};
    Color color, shadeColor, outlineColor;
    float outlineWidth = 0, highlight = 0;
  };

  void InstanceAttributes(std::size_t first);
  static constexpr GLuint kFirstNormalAttribute = 11, kLastInstanceAttribute = 13;
  // The bound mesh's `count` indices from `first`, once or for `instances`.
  void Draw(GLsizei first, GLsizei count) { DrawInstances(first, count, 0); }
  void DrawInstances(GLsizei first, GLsizei count, std::size_t instances);
  void Submitted(int triangles);
  void Use(const MeshProgram& p, const MeshDraw& d, float outline) const;

  RenderStats& stats_;
  MeshProgram meshToon_, meshOutline_, meshUnlit_;
  InstancedProgram instancedToon_, instancedHighlight_, instancedOutline_, instancedFlat_;
  std::vector<GlMesh> meshes_;
  std::vector<GpuInstance> gpuInstances_;
  GLuint instanceVbo_ = 0;
  GLsizeiptr instanceBytes_ = 0;
  int unflushedTriangles_ = 0;
  Color wash_{0, 0, 0, 0};
};

}  // namespace engine::gl
