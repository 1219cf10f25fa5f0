/*
 * Carries out the renderer's calls in OpenGL ES 3.0: textures sit in a table behind numeric
 * handles, sprites and UI are streamed as quads through one growing index buffer, and shapes and
 * frame targets are handed to helper objects. A frame runs from BeginFrame, which prepares and
 * clears the target, through SetView and the draws of that view, to EndFrame, which resolves the
 * target and resets the counts. ApplyGrading belongs after a view's draws, since it copies what
 * they left and draws it again graded. Work is counted in current_, which the shape drawer shares.
 */
#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/gl_frame_targets.h"
#include "engine/render/gl_programs.h"
#include "engine/render/gl_shaders.h"
#include "engine/render/gl_shapes.h"
#include "engine/render/gl_shared.h"
#include "engine/render/render_backend.h"

namespace engine {
namespace {

using namespace gl_shaders;
using gl::GradeProgram;
using gl::SpriteProgram;
using gl::UiProgram;

// The OpenGL ES 3.0 back-end. State is set per call so that nothing another
// part of the engine (debug windows) changes can leak into a frame.
class GlBackend final : public RenderBackend {
 public:
  GlBackend() {
    uiPicture_ = UiProgram(kPlainSpriteFs.data());
    uiField_ = UiProgram(kUiFieldFs);
    uiCut_ = UiProgram(kUiCutFs);
    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    gl::VertexLayout(sizeof(UiVertex), {{0, 3, GL_FLOAT, GL_FALSE, 0},
                                        {1, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, u)},
                                        {2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UiVertex, color)},
                                        {3, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UiVertex, outline)},
                                        {4, 1, GL_FLOAT, GL_FALSE, offsetof(UiVertex, edge)}});
    glBindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = gl::MakeTexture(1, 1, white, false, 0);

    glGenVertexArrays(1, &spriteVao_);
    glGenBuffers(1, &spriteVbo_);
    glGenBuffers(1, &spriteIbo_);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    // The vertex array records the index buffer bound while it is bound, so DrawSprites gets this
    // buffer back just by binding spriteVao_.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteIbo_);
    gl::SpriteVertexLayout();
    glBindVertexArray(0);
    glGenVertexArrays(1, &emptyVao_);
  }

  ~GlBackend() override {
    for (GLuint p : {sprite_.program, grade_.program, uiPicture_.program, uiField_.program, uiCut_.program})
      glDeleteProgram(p);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteBuffers(1, &uiVbo_);
    for (GLuint t : textures_)
      if (t) glDeleteTextures(1, &t);
    glDeleteVertexArrays(1, &spriteVao_);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteBuffers(1, &spriteVbo_);
    glDeleteBuffers(1, &spriteIbo_);
    if (gradeTexture_) glDeleteTextures(1, &gradeTexture_);
    if (gradeFbo_) glDeleteFramebuffers(1, &gradeFbo_);
  }

  TextureHandle CreateTexture(int width, int height, const std::uint8_t* rgba, bool mipmaps, int skipLevels) override {
    textures_.push_back(gl::MakeTexture(width, height, rgba, mipmaps, skipLevels));
    // A handle is the slot's index plus one, which leaves 0 free to mean no texture.
    return static_cast<TextureHandle>(textures_.size());
  }
  void DestroyTexture(TextureHandle texture) override {
    if (texture == 0 || texture > textures_.size()) return;
    GLuint& t = textures_[texture - 1];
    if (t) glDeleteTextures(1, &t);
    // The slot stays in the table as 0 and is not used again, so the other handles keep their
    // meaning and a stale one falls back to white in Texture.
    t = 0;
  }

  std::size_t TextureCount() const override {
    return static_cast<std::size_t>(std::count_if(textures_.begin(), textures_.end(), [](GLuint t) { return t != 0; }));
  }

  MeshHandle CreateMesh(std::span<const MeshVertex> vertices, std::span<const std::uint32_t> indices,
                        MeshPasses passes) override {
    return shapes_.CreateMesh(vertices, indices, passes);
  }

  void SetSampleCount(int samples) override { targets_.SetWantedSamples(samples); }

  void BeginFrame(int width, int height) override {
    width_ = width;
    height_ = height;
    // glClear obeys the scissor and the depth mask, so a scissor left on would clear only part of
    // the surface, and a closed depth mask would leave old depths behind.
    glDisable(GL_SCISSOR_TEST);
    sampleCount_ = targets_.Prepare(width, height);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  void SetView(const ViewSetup& view) override {
    current_.views++;
    glViewport(view.x, view.y, view.width, view.height);
    glScissor(view.x, view.y, view.width, view.height);
    glEnable(GL_SCISSOR_TEST);
    GLbitfield mask = 0;
    if (view.clearColor) {
      glClearColor(view.clear.r, view.clear.g, view.clear.b, view.clear.a);
      mask |= GL_COLOR_BUFFER_BIT;
    }
    // Clearing the colour clears the depth with it; a view that asks for depth alone draws over
    // the colours already there.
    if (view.clearDepth || view.clearColor) mask |= GL_DEPTH_BUFFER_BIT;
    glDepthMask(GL_TRUE);
    if (mask) glClear(mask);
  }

  void DrawMesh(const MeshDraw& d) override { shapes_.DrawMesh(d, Texture(d.texture)); }

  void DrawMeshInstances(const MeshInstances& shared, std::span<const MeshInstance> instances) override {
    shapes_.DrawMeshInstances(shared, instances);
  }

  void DrawSprites(const Mat4& viewProjection, std::span<const SpriteVertex> vertices,
                   std::span<const SpriteBatch> batches) override {
    if (vertices.empty() || batches.empty()) return;
    const std::size_t quads = vertices.size() / 4;
    for (const SpriteBatch& b : batches)
      current_.spriteQuads += static_cast<int>(b.quadCount);
    current_.spriteBatches += static_cast<int>(batches.size());
    // The quads and batches above are counted even when the sprite program is not ready and
    // nothing is drawn.
    if (!sprite_.Ready()) return;
    glUseProgram(sprite_.program);
    glUniformMatrix4fv(sprite_.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    gl::Uniform(sprite_.wash, shapes_.Wash());
    glBindVertexArray(spriteVao_);
    // Must follow the binding of the vertex array: growing the indices binds the index buffer, and
    // that binding goes into whichever vertex array is current.
    EnsureQuadIndices(quads);
    // A camera's sprites come in up to four calls over one vertex list: each
    // writes only the quads it draws, leaving those of the calls before it,
    // which may still be being drawn, as they are.
    std::size_t first = quads, end = 0;
    for (const SpriteBatch& b : batches) {
      // Finds the one range that covers the batches: runs of 5 quads from 10 and 2 quads from 20
      // give 10 to 22, so the unused quads between them are written too.
      first = std::min<std::size_t>(first, b.firstQuad);
      end = std::max<std::size_t>(end, b.firstQuad + b.quadCount);
    }
    constexpr std::size_t kQuadBytes = 4 * sizeof(SpriteVertex);
    gl::Stream(spriteVbo_, vboBytes_, vertices.data(), vertices.size_bytes(), first * kQuadBytes,
               std::min(end, quads) * kQuadBytes);
    glEnable(GL_BLEND);
    // The blend for premultiplied colours: the source is added as it is and the target is dimmed
    // by the source's alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Sprites are hidden by nearer shapes but write no depth, so they cover one another in the
    // order of the batches and not by distance.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    for (const SpriteBatch& b : batches) {
      glBindTexture(GL_TEXTURE_2D, Texture(b.texture));
      DrawQuads(b.firstQuad, b.quadCount);
    }
    glDepthMask(GL_TRUE);
  }

  TextureHandle CreateFieldTexture(int width, int height, const std::uint8_t* pixels) override {
    textures_.push_back(gl::MakeTexture(width, height, pixels, false, 0, true));
    return static_cast<TextureHandle>(textures_.size());
  }
  void UpdateFieldTexture(TextureHandle texture, int width, int height, const std::uint8_t* pixels) override {
    if (texture == 0 || texture > textures_.size() || !textures_[texture - 1]) return;
    glBindTexture(GL_TEXTURE_2D, textures_[texture - 1]);
    // Rows hold one byte per pixel with no padding. At OpenGL's default alignment of 4, a width
    // such as 10 would be read as 12 bytes a row and the picture would slant.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RED, GL_UNSIGNED_BYTE, pixels);
  }

  void DrawUi(const Mat4& viewProjection, std::span<const UiVertex> vertices, std::span<const UiBatch> batches,
              bool depthTest) override {
    if (vertices.empty() || batches.empty()) return;
    std::size_t quads = vertices.size() / 4;
    current_.uiQuads += static_cast<int>(quads);
    current_.uiBatches += static_cast<int>(batches.size());
    glBindVertexArray(uiVao_);
    // The constructor gave uiVao_ no index buffer, so the one shared with the sprites is bound
    // here, before any drawing; EnsureQuadIndices binds it only when it has to grow.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteIbo_);
    EnsureQuadIndices(quads);
    gl::Stream(uiVbo_, uiVboBytes_, vertices.data(), vertices.size_bytes());
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (depthTest) {
      glEnable(GL_DEPTH_TEST);
      glDepthFunc(GL_LEQUAL);
    } else {
      glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    // The scissor is the view's unless a batch is clipped; it is restored after.
    GLint view[4] = {0, 0, 0, 0};
    // Read back from the driver because the view's rectangle is not kept in a member, and clipped
    // batches overwrite it below.
    glGetIntegerv(GL_SCISSOR_BOX, view);
    GLboolean scissorWasOn = glIsEnabled(GL_SCISSOR_TEST);
    bool stencilled = std::any_of(batches.begin(), batches.end(),
                                  [](const UiBatch& b) { return b.stencil != UiStencil::Draw || b.stencilLevel > 0; });
    if (stencilled) {
      // Shaped masks count up from a clear stencil.
      glDisable(GL_SCISSOR_TEST);
      glStencilMask(0xff);
      glClearStencil(0);
      glClear(GL_STENCIL_BUFFER_BIT);
    }
    const UiProgram* used = nullptr;
    bool placed[3] = {false, false, false};  // the programs given this call's projection
    float cut = 0;
    for (const UiBatch& b : batches) {
      if (b.clipped) {
        // The clip is cut down to the view, or to the whole surface when no scissor was on. A clip
        // from 50 to 150 in a view from 100 to 300 leaves 100 to 150, and an empty result skips
        // the batch.
        int x0 = std::max(b.clip[0], scissorWasOn ? view[0] : 0);
        int y0 = std::max(b.clip[1], scissorWasOn ? view[1] : 0);
        int x1 = std::min(b.clip[0] + b.clip[2], scissorWasOn ? view[0] + view[2] : width_);
        int y1 = std::min(b.clip[1] + b.clip[3], scissorWasOn ? view[1] + view[3] : height_);
        if (x1 <= x0 || y1 <= y0) continue;
        glEnable(GL_SCISSOR_TEST);
        glScissor(x0, y0, x1 - x0, y1 - y0);
      } else if (scissorWasOn) {
        glScissor(view[0], view[1], view[2], view[3]);
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
      const bool draw = b.stencil == UiStencil::Draw;
      // Stencil batches use the cutting program whatever their texture; drawn ones use the field
      // program or the plain picture program.
      const int kind = !draw ? 2 : b.field ? 1 : 0;
      UiProgram* program = kind == 2 ? &uiCut_ : kind == 1 ? &uiField_ : &uiPicture_;
      if (!program->Ready()) continue;
      if (program != used) {
        used = program;
        glUseProgram(program->program);
        // A program keeps its uniforms while others are in use, so the projection is sent once per
        // program in a call, even when batches alternate between programs.
        if (!placed[kind]) {
          placed[kind] = true;
          glUniformMatrix4fv(program->viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
        }
      }
      if (stencilled) {
        if (draw && b.stencilLevel == 0) {
          // Content outside any mask ignores the stencil, even where a mask has raised it.
          glDisable(GL_STENCIL_TEST);
        } else {
          glEnable(GL_STENCIL_TEST);
          // A Raise to level 2 passes only where the stencil is 1 and makes it 2, so nested masks
          // intersect. Content at level 2 then draws only where it is 2, and the batch that ends
          // the mask matches 2 and counts back to 1. A Raise therefore needs a level of at least
          // 1.
          glStencilFunc(GL_EQUAL, b.stencil == UiStencil::Raise ? b.stencilLevel - 1 : b.stencilLevel, 0xff);
          GLenum pass = draw ? GL_KEEP : b.stencil == UiStencil::Raise ? GL_INCR : GL_DECR;
          glStencilOp(GL_KEEP, GL_KEEP, pass);
        }
        GLboolean colour = draw ? GL_TRUE : GL_FALSE;
        // Stencil batches shape the mask only, so their colours are kept off the screen.
        glColorMask(colour, colour, colour, colour);
        // A stencil pass with no cut keeps every fragment of its quads.
        if (const float want = std::max(b.alphaCut, 1e-4f); !draw && want != cut) {
          // cut starts at 0 and want is at least 0.0001, so the first stencil batch of a call sets
          // the uniform, whatever an earlier call left in it. The cutting program is the one in
          // use here, as glUniform1f requires.
          cut = want;
          glUniform1f(uiCut_.cut, cut);
        }
      }
      glBindTexture(GL_TEXTURE_2D, Texture(b.texture));
      DrawQuads(b.firstQuad, b.quadCount);
    }
    if (stencilled) {
      glDisable(GL_STENCIL_TEST);
      // The colour mask also limits clears, so one left closed by a last stencil batch would stop
      // the next view from clearing its colour.
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    if (scissorWasOn) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(view[0], view[1], view[2], view[3]);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glDepthMask(GL_TRUE);
  }

  void Flush() override { glFlush(); }
  void SetWash(const Color& wash) override { shapes_.SetWash(wash); }

  void ApplyGrading(const ViewSetup& view, const GradingParams& p) override {
    if (view.width <= 0 || view.height <= 0) return;
    if (!grade_.Ready()) return;
    current_.gradingPasses++;
    if (!gradeTexture_) glGenTextures(1, &gradeTexture_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gradeTexture_);
    // The copy is as large as the surface, so the view keeps its place in it.
    if (width_ != gradeWidth_ || height_ != gradeHeight_) {
      // Storage is made anew only when the surface changes size; otherwise the texture is used
      // again from pass to pass.
      gradeWidth_ = width_;
      gradeHeight_ = height_;
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, gradeWidth_, gradeHeight_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    GLint sampleBuffers = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    bool copied = false;
    if (sampleBuffers > 0 && !blitRefused_) {
      // A multisampled surface is resolved by a blit onto the same rectangle;
      // drivers that refuse it for the window's format copy it directly.
      while (glGetError() != GL_NO_ERROR) {
      }
      if (!gradeFbo_) glGenFramebuffers(1, &gradeFbo_);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, gradeFbo_);
      glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gradeTexture_, 0);
      // A blit obeys the scissor of the framebuffer it draws to. The test goes back on afterwards
      // because the view still draws within its rectangle.
      glDisable(GL_SCISSOR_TEST);
      int x1 = view.x + view.width, y1 = view.y + view.height;
      glBlitFramebuffer(view.x, view.y, x1, y1, view.x, view.y, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
      // Older errors were drained above, so one found here belongs to the blit. The refusal is
      // remembered, and later passes go straight to the direct copy.
      copied = glGetError() == GL_NO_ERROR;
      blitRefused_ = !copied;
      // Only the draw binding was changed, so only that one is put back; without it the graded
      // picture would be drawn into its own source texture.
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, targets_.Framebuffer());
      glEnable(GL_SCISSOR_TEST);
    }
    if (!copied) glCopyTexSubImage2D(GL_TEXTURE_2D, 0, view.x, view.y, view.x, view.y, view.width, view.height);
    glViewport(view.x, view.y, view.width, view.height);
    glUseProgram(grade_.program);
    gl::Uniform(grade_.filter, p.filter);
    glUniform1f(grade_.saturation, p.saturation);
    glUniform1f(grade_.contrast, p.contrast);
    const auto gw = static_cast<float>(gradeWidth_), gh = static_cast<float>(gradeHeight_);
    // The view's place in the copy as fractions: a view from 960, 960 wide, on a surface of 1920
    // gives 0.5 and 0.5 across.
    glUniform4f(grade_.rect, static_cast<float>(view.x) / gw, static_cast<float>(view.y) / gh,
                static_cast<float>(view.width) / gw, static_cast<float>(view.height) / gh);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao_);
    // Three vertices with no attributes: emptyVao_ is bound only so that no other vertex array's
    // buffers take part.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    current_.drawCalls++;
  }

  bool KeepView(const ViewSetup& view) override { return targets_.Keep(view); }

  bool RestoreKeptView(const ViewSetup& view) override {
    if (!targets_.Restore(view)) return false;
    current_.viewsRestored++;
    return true;
  }

  void ReleaseKeptView() override { targets_.ReleaseKept(); }

  void EndFrame() override {
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    targets_.Resolve();
    ResetStats();
  }

  bool ReadPixels(int x, int y, int width, int height, std::uint8_t* out) override {
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The caller's buffer needs width * height * 4 bytes; OpenGL fills it with rows from the
    // bottom up.
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out);
    return glGetError() == GL_NO_ERROR;
  }

 private:
  GLuint Texture(TextureHandle h) const {
    // Handle 0, a handle beyond the table and a destroyed texture all give the white pixel, so the
    // draw calls need no check of their own.
    if (h == 0 || h > textures_.size() || !textures_[h - 1]) return white_;
    return textures_[h - 1];
  }

  // A run of quads of the bound vertices, through the shared quad indices.
  void DrawQuads(std::uint32_t first, std::uint32_t count) {
    // With an index buffer bound, the last argument is a byte offset into it: a run from quad 10
    // starts at 10 * 6 * 4 = 240.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(first) * 6 * sizeof(std::uint32_t)));
    current_.drawCalls++;
  }

  void EnsureQuadIndices(std::size_t quads) {
    if (quads <= indexQuads_) return;
    std::size_t n = std::max<std::size_t>(quads, 1024);
    // At least doubles, so a slowly growing count does not rebuild the buffer each time: from
    // 1024, a need of 1500 makes 2048. The whole buffer is replaced, which is harmless because a
    // quad's indices depend only on its number.
    n = std::max(n, indexQuads_ * 2);
    std::vector<std::uint32_t> indices = gl::QuadIndices(n);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    indexQuads_ = n;
  }

  int width_ = 0, height_ = 0;
  SpriteProgram sprite_;
  GradeProgram grade_;
  gl::ShapeDrawer shapes_{current_};
  UiProgram uiPicture_, uiField_, uiCut_;
  GLuint uiVao_ = 0, uiVbo_ = 0;
  GLsizeiptr uiVboBytes_ = 0;
  GLuint white_ = 0;
  std::vector<GLuint> textures_;
  GLuint spriteVao_ = 0, spriteVbo_ = 0, spriteIbo_ = 0, emptyVao_ = 0;
  GLsizeiptr vboBytes_ = 0;
  std::size_t indexQuads_ = 0;
  GLuint gradeTexture_ = 0;
  GLuint gradeFbo_ = 0;
  bool blitRefused_ = false;
  int gradeWidth_ = 0, gradeHeight_ = 0;
  gl::FrameTargets targets_;
};

}  // namespace

// An OpenGL context must already be current on the calling thread, since the constructor creates
// its objects at once.
std::unique_ptr<RenderBackend> MakeGlBackend() {
  return std::make_unique<GlBackend>();
}

}  // namespace engine
