#pragma once
// The count-down announcements of a stage's last seconds: big numbers over
// the field from the moment the time left reaches startCountDownTime until
// the play ends. A fever hides them; a resumable announcement comes back when
// the fever ends and goes on from where it was paused. Numbers are drawn from
// digit sprites by CustomSpriteFontSetter.

#include <vector>

#include "engine/anim/timeline.h"
#include "engine/anim/timeline_player.h"
#include "engine/content/describe.h"
#include "engine/rx/disposable.h"
#include "engine/ui/graphic.h"
#include "framework/presentation/renderer_helpers.h"

namespace CorvatApp::Harvest {

class GameData;

// A number drawn with one image per decimal place from ten digit sprites.
class CustomSpriteFontSetter : public engine::Component {
 public:
  // Ten sprites, index = digit.
  const SpriteData* fontData = nullptr;
  // Index 0 shows the units, 1 the tens, and so on.
  std::vector<engine::Ref<engine::ui::Image>> placeImageList;

  // Places beyond the number's digits show 0; a negative number shows as its magnitude.
  void SetNumber(int number);

  static void Describe(engine::Describer<CustomSpriteFontSetter>& d);
};

// A timeline clip that shows `number` on the font setter of the track's object as the clip starts.
class CountDownNumberBehaviour final : public engine::anim::TimelineBehaviour {
 public:
  int number = 0;
  void OnClipStart(engine::SceneObject* bound) override;
  static void Describe(engine::Describer<CountDownNumberBehaviour>& d) {
    d.Field("number", &CountDownNumberBehaviour::number);
  }
};

class CountDownViewBase : public engine::Component {
 public:
  int startCountDownTime = 9;

  virtual void OnGameModeChanged(GameData& gameData) = 0;
  virtual void OnFeverModeChanged(GameData& gameData) = 0;
  virtual void OnCountDownStart(GameData& gameData) = 0;
  // Once per scene: follows the mode and the fever for the life of the view.
  virtual void Initialize(GameData& gameData);
  // Each play: waits for the last startCountDownTime seconds.
  virtual void SetUp(GameData& gameData);
  bool IsShowCountDown(const GameData& gameData) const;

  void OnDestroy() override { disposables.Clear(); }

  template <class T>
  static void Describe(engine::Describer<T>& d) {
    d.Field("startCountDownTime", &CountDownViewBase::startCountDownTime);
  }

 protected:
  engine::rx::Disposables disposables{this};
};

class CountDownAnnounceView : public CountDownViewBase {
 public:
  engine::Ref<engine::anim::TimelinePlayer> director;
  engine::Ref<CustomSpriteFontSetter> fontSetter;
  bool isResume = false;
  std::string announceSE;

  void Initialize(GameData& gameData) override;
  void SetUp(GameData& gameData) override;
  void OnCountDownStart(GameData& gameData) override;
  void OnFeverModeChanged(GameData& gameData) override;
  void OnGameModeChanged(GameData& gameData) override;

  double PauseTime() const { return pauseTime; }

  static void Describe(engine::Describer<CountDownAnnounceView>& d);

 private:
  double pauseTime = 0;
};

}  // namespace CorvatApp::Harvest
