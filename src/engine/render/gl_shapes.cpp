/*
 * Draws toon-shaded meshes, one at a time or as many instances of one shape, with an optional
 * outline pass after the shaded one. A mesh is uploaded once into its own vertex array and then
 * named by its handle; the instances are streamed into a single buffer shared by all meshes and
 * attached to the mesh's vertex array for the length of the call. Programs link on first use, and
 * a pass whose program fails is left out. Indexed draws issued through DrawInstances are counted
 * in the shared statistics and flushed in parts.
 */
#include "engine/render/gl_shapes.h"

#include <algorithm>

namespace engine::gl {
namespace {

using namespace gl_shaders;

// A software rasteriser bins a frame's triangles on this thread and starts
// drawing them only when flushed, so a frame of many small shapes is sent
// in parts: its threads draw one part while the next is being binned. Parts
// of ten thousand triangles keep them busiest on the map's busiest frames,
// against parts of twenty thousand (longer idle at a frame's start and end)
// or six thousand (more waits between parts). On a graphics card a flush
// only hands over what is queued already.
constexpr int kFlushTriangles = 10000;

}  // namespace

// Only the sources are named here; nothing links until a pass asks Ready(). The programs keep bare
// pointers, which stay valid because the joined sources are constants of static lifetime.
ShapeDrawer::ShapeDrawer(RenderStats& stats) : stats_(stats) {
  meshToon_ = MeshProgram(kMeshToonFs.data());
  meshOutline_ = MeshProgram(kMeshOutlineFs.data());
  meshUnlit_ = MeshProgram(kMeshUnlitFs.data());
  instancedToon_ = InstancedProgram(kInstancedToonVs.data(), kInstancedToonFs.data());
  instancedHighlight_ = InstancedProgram(kInstancedHighlightVs.data(), kInstancedHighlightFs.data());
  // The outline and the flat pass share a fragment program, since both vertex variants hand over
  // one finished colour in vFlatColor.
  instancedOutline_ = InstancedProgram(kInstancedOutlineVs.data(), kInstancedFlatFs.data());
  instancedFlat_ = InstancedProgram(kInstancedFlatVs.data(), kInstancedFlatFs.data());
  glGenBuffers(1, &instanceVbo_);
}

// A program that was never linked is still 0, which glDeleteProgram ignores.
ShapeDrawer::~ShapeDrawer() {
  for (GLuint p : {meshToon_.program, meshOutline_.program, meshUnlit_.program, instancedToon_.program,
                   instancedHighlight_.program, instancedOutline_.program, instancedFlat_.program})
    glDeleteProgram(p);
  glDeleteBuffers(1, &instanceVbo_);
  for (auto& m : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
}

MeshHandle ShapeDrawer::CreateMesh(std::span<const MeshVertex> vertices, std::span<const std::uint32_t> indices,
                                   MeshPasses passes) {
  GlMesh m;
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ibo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STATIC_DRAW);
  // Bound while the vertex array is, which records it; the draws then need to bind only the vertex
  // array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(), GL_STATIC_DRAW);
  VertexLayout(sizeof(MeshVertex), {{0, 3, GL_FLOAT, GL_FALSE, 0},
                                    {1, 3, GL_FLOAT, GL_FALSE, offsetof(MeshVertex, normal)},
                                    {2, 2, GL_FLOAT, GL_FALSE, offsetof(MeshVertex, uv)}});
  glBindVertexArray(0);
  m.indexCount = static_cast<GLsizei>(indices.size());
  // The pass bounds are clamped to the index count, so a bound past the end gives an empty range
  // instead of a read outside the buffer. With 36 indices, a flatFirst of 1000 becomes 36: no flat
  // part.
  m.shadedFirst = static_cast<GLsizei>(std::min<std::size_t>(passes.shadedFirst, indices.size()));
  m.outlineCount = static_cast<GLsizei>(std::min<std::size_t>(passes.outlineCount, indices.size()));
  m.flatFirst = static_cast<GLsizei>(std::min<std::size_t>(passes.flatFirst, indices.size()));
  meshes_.push_back(m);
  // The handle is the position plus one, which leaves 0 to mean no mesh.
  return static_cast<MeshHandle>(meshes_.size());
}

void ShapeDrawer::DrawMesh(const MeshDraw& d, GLuint texture) {
  if (d.mesh == 0 || d.mesh > meshes_.size()) return;
  const GlMesh& m = meshes_[d.mesh - 1];
  // The flat program samples no texture and adds no highlight, so only a draw that needs neither,
  // nor an outline, may go this way. It returns before the count below because DrawMeshInstances
  // counts the mesh itself.
  if (m.flatFirst < m.indexCount && !d.unlit && d.texture == 0 && d.highlight <= 0 && d.outlineWidth <= 0) {
    // Its one-coloured face is the flat program's, whose instance this is.
    const MeshInstance one{d.model, d.color, d.shadeColor, d.outlineColor, 0, 0};
    DrawMeshInstances({d.mesh, d.viewProjection, d.cameraPosition, d.lightDirection, 0, false}, {&one, 1});
    return;
  }
  stats_.meshes++;
  glBindVertexArray(m.vao);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  if (d.unlit) {
    // Unlit pictures blend as premultiplied colour. They are tested against the depth but do not
    // write it, so they hide nothing drawn later.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    if (!meshUnlit_.Ready()) return;
    Use(meshUnlit_, d, 0);
    Draw(0, m.indexCount);
    return;
  }
  // Set in full on each lit draw, because an unlit one leaves blending on, and culling and depth
  // writes off.
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  if (!meshToon_.Ready()) return;
  Use(meshToon_, d, 0);
  // The two passes take different, possibly overlapping ranges. With 60 indices, shadedFirst 24
  // and outlineCount 36, the toon pass draws 24 to 59 and the outline 0 to 35.
  Draw(m.shadedFirst, m.indexCount - m.shadedFirst);
  if (d.outlineWidth > 0 && meshOutline_.Ready()) {
    // The inverted hull: the back faces, pushed out along their normals.
    glCullFace(GL_FRONT);
    Use(meshOutline_, d, d.outlineWidth);
    Draw(0, m.outlineCount);
    glCullFace(GL_BACK);
  }
}

void ShapeDrawer::DrawMeshInstances(const MeshInstances& shared, std::span<const MeshInstance> instances) {
  if (instances.empty() || shared.mesh == 0 || shared.mesh > meshes_.size()) return;
  const GlMesh& m = meshes_[shared.mesh - 1];
  // The outlined copies must be the last of the span: with 5 instances and `outlined` 2, the first
  // three are shaded and the last two only give outlines.
  const std::size_t outlined = std::min(shared.outlined, instances.size());
  const std::size_t shaded = instances.size() - outlined;
  stats_.meshes += static_cast<int>(shaded);
  glBindVertexArray(m.vao);
  gpuInstances_.clear();
  // The inverse transpose keeps normals perpendicular to their faces under uneven scaling. It
  // needs an invertible model matrix, so a scale of zero on an axis is not allowed.
  for (const MeshInstance& i : instances)
    gpuInstances_.push_back({i.model, glm::transpose(glm::inverse(glm::mat3(i.model))), i.color, i.shadeColor,
                             i.outlineColor, i.outlineWidth, i.highlight});
  Stream(instanceVbo_, instanceBytes_, gpuInstances_.data(), gpuInstances_.size() * sizeof(GpuInstance));
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The instanced shaders use uLight as it comes, unlike the single mesh's, which normalizes it;
  // the direction must not be zero.
  const Vec3 light = glm::normalize(shared.lightDirection);
  auto use = [&](const InstancedProgram& p) {
    glUseProgram(p.program);
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, &shared.viewProjection[0][0]);
    glUniform3f(p.camera, shared.cameraPosition.x, shared.cameraPosition.y, shared.cameraPosition.z);
    glUniform3f(p.light, light.x, light.y, light.z);
    Uniform(p.wash, wash_);
  };
  // Without a highlight, a face of one tone is drawn in one colour by the
  // flat program, sparing each pixel the toon program's tone.
  const GLsizei flat = shared.highlight ? m.indexCount : std::max(m.flatFirst, m.shadedFirst);
  InstancedProgram& toon = shared.highlight ? instancedHighlight_ : instancedToon_;
  if (shaded > 0) InstanceAttributes(0);
  if (shaded > 0 && flat > m.shadedFirst && toon.Ready()) {
    use(toon);
    DrawInstances(m.shadedFirst, flat - m.shadedFirst, shaded);
  }
  if (shaded > 0 && flat < m.indexCount && instancedFlat_.Ready()) {
    use(instancedFlat_);
    DrawInstances(flat, m.indexCount - flat, shaded);
  }
  if (outlined > 0 && instancedOutline_.Ready()) {
    // The outlined copies follow the shaded ones in the buffer.
    InstanceAttributes(shaded);
    glCullFace(GL_FRONT);
    use(instancedOutline_);
    DrawInstances(0, m.outlineCount, outlined);
    glCullFace(GL_BACK);
  }
  // The mesh's own draws read no instance attributes.
  for (GLuint at = 3; at <= kLastInstanceAttribute; ++at) {
    // The divisors and enabled arrays are stored in the mesh's vertex array, which DrawMesh binds
    // too, so they would outlast this call.
    glVertexAttribDivisor(at, 0);
    glDisableVertexAttribArray(at);
  }
}

// Points the instance attributes of the bound mesh at the streamed
// instances, from the `first` on.
void ShapeDrawer::InstanceAttributes(std::size_t first) {
  // OpenGL ES 3.0 has no instanced draw that starts at a later instance, so the start is moved by
  // shifting every attribute's offset by `first` whole instances. The divisor of 1 advances them
  // once per instance, not per vertex.
  constexpr std::size_t model = offsetof(GpuInstance, model), normal = offsetof(GpuInstance, normal);
  constexpr std::size_t column = sizeof(Vec4), normalColumn = sizeof(Vec3);
  VertexLayout(sizeof(GpuInstance),
               {{3, 4, GL_FLOAT, GL_FALSE, model},
                {4, 4, GL_FLOAT, GL_FALSE, model + column},
                {5, 4, GL_FLOAT, GL_FALSE, model + 2 * column},
                {6, 4, GL_FLOAT, GL_FALSE, model + 3 * column},
                {kFirstNormalAttribute, 3, GL_FLOAT, GL_FALSE, normal},
                {kFirstNormalAttribute + 1, 3, GL_FLOAT, GL_FALSE, normal + normalColumn},
                {kFirstNormalAttribute + 2, 3, GL_FLOAT, GL_FALSE, normal + 2 * normalColumn},
                {7, 4, GL_FLOAT, GL_FALSE, offsetof(GpuInstance, color)},
                {8, 4, GL_FLOAT, GL_FALSE, offsetof(GpuInstance, shadeColor)},
                {9, 4, GL_FLOAT, GL_FALSE, offsetof(GpuInstance, outlineColor)},
                {10, 2, GL_FLOAT, GL_FALSE, offsetof(GpuInstance, outlineWidth)}},
               first * sizeof(GpuInstance), 1);
}

void ShapeDrawer::DrawInstances(GLsizei first, GLsizei count, std::size_t instances) {
  // `first` counts indices while GL wants bytes: index 24 lies at byte 96. An instance count of 0
  // asks for a plain draw, counted as one copy below.
  const auto* offset = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * sizeof(std::uint32_t));
  if (instances == 0)
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, offset);
  else
    glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, offset, static_cast<GLsizei>(instances));
  // 36 indices in 10 instances make 12 * 10 = 120 triangles.
  const int triangles = count / 3 * static_cast<int>(std::max<std::size_t>(instances, 1));
  stats_.drawCalls++;
  stats_.meshTriangles += triangles;
  Submitted(triangles);
}

// Reaching the limit exactly flushes too, and the surplus is not carried over: 9,900 waiting plus
// 120 flushes and starts again from 0.
void ShapeDrawer::Submitted(int triangles) {
  unflushedTriangles_ += triangles;
  if (unflushedTriangles_ < kFlushTriangles) return;
  glFlush();
  unflushedTriangles_ = 0;
}

// Serves all three mesh programs: a uniform one of them lacks is at -1 and ignored. Ready() must
// have succeeded first. The outline width is passed apart from `d` because the toon pass needs 0
// even for an outlined mesh; otherwise its body would be pushed out as well.
void ShapeDrawer::Use(const MeshProgram& p, const MeshDraw& d, float outline) const {
  glUseProgram(p.program);
  glUniformMatrix4fv(p.model, 1, GL_FALSE, &d.model[0][0]);
  glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(d.model)));
  glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, &normal[0][0]);
  glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, &d.viewProjection[0][0]);
  glUniform3f(p.camera, d.cameraPosition.x, d.cameraPosition.y, d.cameraPosition.z);
  glUniform3f(p.light, d.lightDirection.x, d.lightDirection.y, d.lightDirection.z);
  glUniform1f(p.highlight, d.highlight);
  glUniform4f(p.uvRect, d.uvRect.x, d.uvRect.y, d.uvRect.z, d.uvRect.w);
  Uniform(p.color, d.color);
  Uniform(p.shade, d.shadeColor);
  Uniform(p.outlineColor, d.outlineColor);
  glUniform1f(p.outline, outline);
  Uniform(p.wash, wash_);
}

}  // namespace engine::gl
