#pragma once
// The OpenGL ES back-end's programs: each kind names its shaders and the
// uniforms it sets. Included only by the render folder's OpenGL sources.

#include <GLES3/gl3.h>

#include <array>
#include <stdexcept>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/render/gl_shaders.h"
#include "engine/render/gl_shared.h"

namespace engine::gl {

inline void Uniform(GLint at, const Color& c) {
  glUniform4f(at, c.r, c.g, c.b, c.a);
}

// A program linked on its first use: a software rasteriser holds a megabyte
// or more for each, and a run may never draw with some of them. One that
// fails is reported once and stays unlinked, so that what it would draw is
// left out and the rest of each frame is still drawn. Once linked, the
// uniforms its kind names (`Kind::Uniforms`) are looked up; those the program
// does not have are at -1, which GL ignores.
template <typename Kind>
struct LateProgram {
  LateProgram() = default;
  LateProgram(const char* vertex, const char* fragment) : vertex(vertex), fragment(fragment) {}
  bool Ready() {
    if (program) return true;
    if (failed) return false;
    try {
      program = Link(vertex, fragment);
    } catch (const std::runtime_error& e) {
      failed = true;
      Log::Error("{}", e.what());
      return false;
    }
    for (auto [member, name] : Kind::Uniforms())
      static_cast<Kind&>(*this).*member = glGetUniformLocation(program, name);
    return true;
  }

  const char* vertex = nullptr;
  const char* fragment = nullptr;
  GLuint program = 0;
  bool failed = false;
};

struct SpriteProgram : LateProgram<SpriteProgram> {
  SpriteProgram() : LateProgram(kSpriteVs, gl_shaders::kWashedSpriteFs.data()) {}
  static auto Uniforms() {
    return std::array{std::pair{&SpriteProgram::viewProjection, "uViewProjection"},
                      std::pair{&SpriteProgram::wash, "uWash"}};
  }
  GLint viewProjection = -1, wash = -1;
};

// The mesh vertex program with one of the mesh fragment programs.
struct MeshProgram : LateProgram<MeshProgram> {
  MeshProgram() = default;
  explicit MeshProgram(const char* fragment) : LateProgram(gl_shaders::kMeshVs, fragment) {}
  static auto Uniforms() {
    using P = MeshProgram;
    return std::array{std::pair{&P::model, "uModel"},
                      std::pair{&P::normalMatrix, "uNormalMatrix"},
                      std::pair{&P::viewProjection, "uViewProjection"},
                      std::pair{&P::outline, "uOutline"},
                      std::pair{&P::color, "uColor"},
                      std::pair{&P::shade, "uShade"},
                      std::pair{&P::outlineColor, "uOutlineColor"},
                      std::pair{&P::light, "uLight"},
                      std::pair{&P::camera, "uCamera"},
                      std::pair{&P::highlight, "uHighlight"},
                      std::pair{&P::uvRect, "uUvRect"},
                      std::pair{&P::wash, "uWash"}};
  }
  GLint model = -1, normalMatrix = -1, viewProjection = -1, outline = -1, color = -1, shade = -1, outlineColor = -1,
        light = -1, camera = -1, highlight = -1, uvRect = -1, wash = -1;
};

// One pass of the instanced shapes: its vertex and fragment programs.
struct InstancedProgram : LateProgram<InstancedProgram> {
  InstancedProgram() = default;
  InstancedProgram(const char* vertex, const char* fragment) : LateProgram(vertex, fragment) {}
  static auto Uniforms() {
    using P = InstancedProgram;
    return std::array{std::pair{&P::viewProjection, "uViewProjection"}, std::pair{&P::light, "uLight"},
                      std::pair{&P::camera, "uCamera"}, std::pair{&P::wash, "uWash"}};
  }
  GLint viewProjection = -1, light = -1, camera = -1, wash = -1;
};

// The widget vertex program with one of the widget fragment programs.
struct UiProgram : LateProgram<UiProgram> {
  UiProgram() = default;
  explicit UiProgram(const char* fragment) : LateProgram(gl_shaders::kUiVs, fragment) {}
  static auto Uniforms() {
    return std::array{std::pair{&UiProgram::viewProjection, "uViewProjection"}, std::pair{&UiProgram::cut, "uCut"}};
  }
  GLint viewProjection = -1, cut = -1;
};

struct GradeProgram : LateProgram<GradeProgram> {
  GradeProgram() : LateProgram(gl_shaders::kGradeVs, gl_shaders::kGradeFs) {}
  static auto Uniforms() {
    using P = GradeProgram;
    return std::array{std::pair{&P::filter, "uFilter"}, std::pair{&P::saturation, "uSaturation"},
                      std::pair{&P::contrast, "uContrast"}, std::pair{&P::rect, "uRect"}};
  }
  GLint filter = -1, saturation = -1, contrast = -1, rect = -1;
};

}  // namespace engine::gl
