#pragma once
// What a frame of the OpenGL ES back-end is drawn into besides the surface: a
// multisampled target when anti-aliasing asks for one, resolved onto the
// surface at the end of the frame, and the copy of a view kept between frames.

#include <GLES3/gl3.h>

#include <set>

#include "engine/render/render_backend.h"

namespace engine::gl {

class FrameTargets {
 public:
  FrameTargets() = default;
  FrameTargets(const FrameTargets&) = delete;
  FrameTargets& operator=(const FrameTargets&) = delete;
  ~FrameTargets();

  // Samples per pixel the next frames ask for: 0 for one.
  void SetWantedSamples(int samples) { wantedSamples_ = samples > 1 ? samples : 0; }
  // Binds what a frame of this size draws into: the surface itself with one
  // sample, or a multisampled target of its size, made when the count or the
  // size changes. Returns the samples the frame has, 0 for one.
  int Prepare(int width, int height);
  // The framebuffer a frame draws into: 0 for the surface.
  GLuint Framebuffer() const { return target_.fbo; }
  // Averages a multisampled frame's samples onto the surface; nothing with one sample.
  void Resolve();

  // Keeps a copy of the view's colour and depth as the surface holds them;
  // false when the frame is multisampled or the surface's depth cannot be copied.
  bool Keep(const ViewSetup& view);
  // Puts the kept copy back over the view; false when there is none.
  bool Restore(const ViewSetup& view);
  void ReleaseKept();

 private:
  // A framebuffer of renderbuffers: colour, and depth with stencil when asked.
  struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0, samples = 0;
    void Release();
    // False when the driver cannot make it.
    bool Make(int w, int h, int n, bool withDepth);
  };
  // A surface whose depth cannot be copied keeps nothing, from then on.
  bool RefuseKeeping();

  int width_ = 0, height_ = 0;
  int wantedSamples_ = 0;
  int askedSamples_ = 0;  // what target_ was made for
  int maxSamples_ = -1;   // the device's most, read on first need
  std::set<int> refusedSamples_;
  Target target_;   // the multisampled frame, when there is one
  Target between_;  // the plain copy a resolve passes through, when the surface needs one
  Target kept_;     // a view's settled shapes, when one is kept
  bool keptValid_ = false, keepRefused_ = false;
  bool resolveInBetween_ = false;
};

}  // namespace engine::gl
