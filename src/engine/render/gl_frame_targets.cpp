#include "engine/render/gl_frame_targets.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine::gl {
namespace {

// Copies the colour and depth of the view from one framebuffer to another
// (0 is the surface), and binds the surface again.
bool CopyView(GLuint from, GLuint to, const ViewSetup& v) {
  while (glGetError() != GL_NO_ERROR) {
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  const int x1 = v.x + v.width, y1 = v.y + v.height;
  glBlitFramebuffer(v.x, v.y, x1, y1, v.x, v.y, x1, y1, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  const bool copied = glGetError() == GL_NO_ERROR;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return copied;
}

}  // namespace

FrameTargets::~FrameTargets() {
  target_.Release();
  between_.Release();
  kept_.Release();
}

void FrameTargets::Target::Release() {
  if (fbo) glDeleteFramebuffers(1, &fbo);
  if (color) glDeleteRenderbuffers(1, &color);
  if (depth) glDeleteRenderbuffers(1, &depth);
  *this = {};
}

bool FrameTargets::Target::Make(int w, int h, int n, bool withDepth) {
  Release();
  width = w, height = h;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glGenRenderbuffers(1, &color);
  glBindRenderbuffer(GL_RENDERBUFFER, color);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_RGBA8, w, h);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  // The driver may round the count up; what it gave is what the frame has.
  glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &samples);
  if (withDepth) {
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) Release();
  return complete;
}

// With one sample the frame costs what it did before.
int FrameTargets::Prepare(int width, int height) {
  width_ = width;
  height_ = height;
  int samples = wantedSamples_;
  if (samples > 0) {
    if (maxSamples_ < 0) {
      maxSamples_ = 0;
      glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
    }
    samples = std::min(samples, maxSamples_);
    if (samples < 2 || refusedSamples_.contains(samples)) samples = 0;
  }
  if (samples > 0 &&
      (!target_.fbo || target_.width != width_ || target_.height != height_ || askedSamples_ != samples)) {
    askedSamples_ = samples;
    if (!target_.Make(width_, height_, samples, true)) {
      Log::Warning("the display cannot draw with {} samples a pixel; drawing with one", samples);
      refusedSamples_.insert(samples);
      samples = 0;
    }
  }
  if (samples == 0 && target_.fbo) {
    // Nothing multisampled is kept while it is not drawn with.
    target_.Release();
    between_.Release();
  }
  if (samples == 0) askedSamples_ = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, target_.fbo);
  return target_.fbo ? target_.samples : 0;
}

// A surface whose pixel format differs from the target's takes no
// multisampled blit, so the resolve then goes through a plain target of the
// same format first.
void FrameTargets::Resolve() {
  if (!target_.fbo) return;
  const int w = target_.width, h = target_.height;
  if (!resolveInBetween_) {
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    resolveInBetween_ = glGetError() != GL_NO_ERROR;
  }
  if (resolveInBetween_) {
    // Made first: making it binds framebuffers of its own.
    if (!between_.fbo || between_.width != w || between_.height != h) between_.Make(w, h, 0, false);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, between_.fbo);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, between_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  // The surface is bound again for reading back, swapping and the next frame.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool FrameTargets::Keep(const ViewSetup& view) {
  // A multisampled frame cannot take its copy back.
  if (keepRefused_ || target_.fbo) return false;
  if (!kept_.fbo || kept_.width != width_ || kept_.height != height_) {
    keptValid_ = false;
    if (!kept_.Make(width_, height_, 0, true)) return RefuseKeeping();
  }
  keptValid_ = CopyView(0, kept_.fbo, view);
  return keptValid_ || RefuseKeeping();
}

bool FrameTargets::Restore(const ViewSetup& view) {
  if (!keptValid_ || target_.fbo) return false;
  return CopyView(kept_.fbo, 0, view) || RefuseKeeping();
}

void FrameTargets::ReleaseKept() {
  kept_.Release();
  keptValid_ = false;
}

bool FrameTargets::RefuseKeeping() {
  Log::Warning("the display cannot keep a drawn view; every frame is drawn whole");
  keepRefused_ = true;
  ReleaseKept();
  return false;
}

}  // namespace engine::gl
