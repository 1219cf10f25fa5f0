#pragma once
// The authored transition: one timeline covers, another uncovers. The duration
// asked for is ignored; the move ends when its timeline stops.

#include "engine/anim/timeline_player.h"
#include "engine/rx/disposable.h"
#include "engine/ui/canvas.h"
#include "framework/transition_screen.h"

namespace CorvatApp {

class TransitionTimeline : public TransitionBase {
 public:
  engine::Ref<engine::anim::TimelinePlayer> inTimeline;
  engine::Ref<engine::anim::TimelinePlayer> outTimeline;
  // The sweep's canvas sorts over everything while it moves. A finished cover
  // may stay as the backdrop of a screen that opens over it (the slot screen
  // over the title's sweep), so it then sorts below the screens.
  int movingSortingOrder = 1000;
  int coveredSortingOrder = 90;

  void StartIn(float duration, std::function<void()> done) override;
  void StartOut(float duration, std::function<void()> done) override;
  void OnStart() override;

  static void Describe(engine::Describer<TransitionTimeline>& d);

 private:
  void Prepare();
  void Start(Mode m, std::function<void()> done);

  void SetSortingOrder(int order);

  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  engine::rx::Disposables stopped{this};
  bool prepared = false;
  bool moved = false;
};

}  // namespace CorvatApp
