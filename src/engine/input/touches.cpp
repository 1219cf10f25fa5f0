/*
 * Keeps the frame's touches and the platform source behind each one in two vectors that share an
 * index, so every insertion or removal must change both. BeginFrame drops finished touches and
 * resets the rest, then Down, Move, Up and CancelAll apply the new frame's events. A finished
 * touch stays readable until the next BeginFrame.
 */
#include "engine/input/touches.h"

#include <cmath>

namespace engine::input {

// The pointer is good only until the next Down or BeginFrame, which may move or remove elements.
const Touch* Touches::FindFinger(int fingerId) const {
  for (auto& t : touches_) {
    if (t.fingerId == fingerId) return &t;
  }
  return nullptr;
}

void Touches::SetDpi(float dpi) {
  // Zero, negative, infinite and NaN values all fall back to the default.
  dpi_ = (std::isfinite(dpi) && dpi >= 1.0f) ? dpi : kFallbackDpi;
}

bool Touches::IsPointerOverUi(int fingerId) const {
  const Touch* t = FindFinger(fingerId);
  return t && overUi_ && overUi_(t->position);
}

Touch* Touches::FindSource(std::int64_t source, std::size_t* index) {
  for (std::size_t i = 0; i < live_.size(); ++i) {
    // Finished touches are skipped, so a source lifted and pressed again within a frame gets a
    // second record.
    if (live_[i].source == source && touches_[i].phase != TouchPhase::Ended &&
        touches_[i].phase != TouchPhase::Canceled) {
      if (index) *index = i;
      return &touches_[i];
    }
  }
  return nullptr;
}

bool Touches::HasSource(std::int64_t source) const {
  for (std::size_t i = 0; i < live_.size(); ++i) {
    if (live_[i].source == source && touches_[i].phase != TouchPhase::Ended &&
        touches_[i].phase != TouchPhase::Canceled)
      return true;
  }
  return false;
}

// Finished touches still hold their id until BeginFrame drops them. With 0 and 1 in use the next
// is 2; once 0 is dropped, the next is 0.
int Touches::FreeFingerId() const {
  for (int id = 0;; ++id) {
    if (!FindFinger(id)) return id;
  }
}

void Touches::BeginFrame() {
  std::size_t out = 0;
  for (std::size_t i = 0; i < touches_.size(); ++i) {
    Touch t = touches_[i];
    Live l = live_[i];
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
    t.deltaPosition = {0, 0};
    // Carries out an end put off by Up or CancelAll. The touch shows its final phase for this
    // frame and is dropped in the next.
    if (l.endLater) {
      t.phase = l.endPhase;
      l.endLater = false;
    } else {
      t.phase = TouchPhase::Stationary;
    }
    touches_[out] = t;
    live_[out] = l;
    ++out;
  }
  touches_.resize(out);
  live_.resize(out);
}

void Touches::Down(std::int64_t source, Vec2 position) {
  if (FindSource(source)) return;
  Touch t;
  t.fingerId = FreeFingerId();
  t.phase = TouchPhase::Began;
  t.position = position;
  touches_.push_back(t);
  live_.push_back(Live{source});
}

void Touches::Move(std::int64_t source, Vec2 position) {
  std::size_t i = 0;
  Touch* t = FindSource(source, &i);
  if (!t || live_[i].endLater) return;
  if (t->position == position) return;
  // Moves within a frame add up: steps of 3 and 4 pixels give a delta of 7. A new touch keeps
  // Began even when it moves.
  t->deltaPosition += position - t->position;
  t->position = position;
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Touches::Up(std::int64_t source) {
  std::size_t i = 0;
  Touch* t = FindSource(source, &i);
  if (!t || live_[i].endLater) return;
  if (t->phase == TouchPhase::Began) {
    // The game sees the touch begin this frame and end in the next.
    live_[i].endLater = true;
    live_[i].endPhase = TouchPhase::Ended;
  } else {
    t->phase = TouchPhase::Ended;
  }
}

void Touches::CancelAll() {
  for (std::size_t i = 0; i < touches_.size(); ++i) {
    Touch& t = touches_[i];
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
    // Also turns an Ended still waiting from Up into Canceled.
    if (t.phase == TouchPhase::Began) {
      live_[i].endLater = true;
      live_[i].endPhase = TouchPhase::Canceled;
    } else {
      t.phase = TouchPhase::Canceled;
    }
  }
}

}  // namespace engine::input
