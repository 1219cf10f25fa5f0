#pragma once
// The touches of this frame, in pixels from the bottom left of the screen.
// Fingers from a touch screen and the mouse come through here alike: the left
// button is a finger, and the right button, while the left is down, is a second
// finger a little to the right of it. Finger ids are small numbers, the lowest
// free one given to each new finger, as phones do.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine::input {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{0, 0};
  Vec2 deltaPosition{0, 0};  // since the last frame
};

class Touches {
 public:
  // Used when the platform reports no usable figure.
  static constexpr float kFallbackDpi = 96.0f;

  int TouchCount() const { return static_cast<int>(touches_.size()); }
  // In the order the fingers went down.
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
  std::span<const Touch> All() const { return touches_; }
  const Touch* FindFinger(int fingerId) const;

  // Always a positive, finite figure.
  float Dpi() const { return dpi_; }
  void SetDpi(float dpi);

  // Whether the finger's position lies over a user-interface element; the
  // widget system installs the test, and without it nothing is over the UI.
  using OverUiTest = std::function<bool(Vec2 position)>;
  void SetOverUiTest(OverUiTest test) { overUi_ = std::move(test); }
  bool IsPointerOverUi(int fingerId) const;

  // ---- the platform's side ----------------------------------------------
  // A source is what the platform knows a finger by (a device finger, a
  // mouse button); the finger id handed to the game is chosen here.
  void BeginFrame();
  void Down(std::int64_t source, Vec2 position);
  void Move(std::int64_t source, Vec2 position);
  void Up(std::int64_t source);
  // Focus lost or minimised: every live finger ends as Canceled.
  void CancelAll();
  bool HasSource(std::int64_t source) const;

 private:
  struct Live {
    std::int64_t source;
    bool endLater = false;  // lifted in the frame it went down
    TouchPhase endPhase = TouchPhase::Ended;
  };
  Touch* FindSource(std::int64_t source, std::size_t* index = nullptr);
  int FreeFingerId() const;

  std::vector<Touch> touches_;
  std::vector<Live> live_;  // parallel to touches_
  float dpi_ = kFallbackDpi;
  OverUiTest overUi_;
};

}  // namespace engine::input
