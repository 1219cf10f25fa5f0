/*
 * Shows and hides a numbered announcement in the last seconds of a play. Initialize follows mode
 * and fever for the view's lifetime, while SetUp renews a one-shot wait on the time left at each
 * play; both only call the virtual handlers that CountDownAnnounceView implements. That view keeps
 * its state in the object's active flag and pauseTime, and plays a timeline whose number clips set
 * digits through CustomSpriteFontSetter.
 */
#include "framework/stage/display/timer/count_down_view.h"

#include <cstdlib>

#include "framework/sound/se_player.h"
#include "framework/stage/game_data.h"

namespace CorvatApp::Harvest {

void CustomSpriteFontSetter::Describe(engine::Describer<CustomSpriteFontSetter>& d) {
  d.Field("fontData", &CustomSpriteFontSetter::fontData).Required();
  d.Field("placeImageList", &CustomSpriteFontSetter::placeImageList);
}

void CustomSpriteFontSetter::SetNumber(int number) {
  // Widened before taking the magnitude, because that of the smallest int does not fit an int.
  long long rest = std::llabs(static_cast<long long>(number));
  for (const auto& place : placeImageList) {
    const int digit = static_cast<int>(rest % 10);
    // Divided before the checks below, so a place without an image still uses up its digit: 12 on
    // three places gives 2, 1, 0.
    rest /= 10;
    engine::ui::Image* image = place.Get();
    if (!image || !fontData || digit >= static_cast<int>(fontData->spriteArray.size())) continue;
    image->sprite = fontData->spriteArray[digit];
  }
}

void CountDownNumberBehaviour::OnClipStart(engine::SceneObject* bound) {
  if (!bound) return;
  if (auto* setter = bound->GetComponent<CustomSpriteFontSetter>()) setter->SetNumber(number);
}

void CountDownViewBase::Initialize(GameData& gameData) {
  GameData* data = &gameData;
  gameData.Mode()
      .AsObservable()
      .DistinctUntilChanged()
      .Where([](GameMode mode) { return mode != GameMode::Playing; })
      .Subscribe(Lifetime(), [this, data] { OnGameModeChanged(*data); });
  // With startCountDownTime 9, a fever that starts at 20 seconds left never reaches the handler.
  gameData.FeverData()
      .FeverMode()
      .AsObservable()
      .DistinctUntilChanged()
      .Where([this, data](FeverModeData::Mode) { return IsShowCountDown(*data); })
      .Subscribe(Lifetime(), [this, data] { OnFeverModeChanged(*data); });
}

void CountDownViewBase::SetUp(GameData& gameData) {
  // Comes before the early return, so a wait left from the last play ends even if this stage gets
  // no announcement.
  disposables.Clear();
  // A stage shorter than the count-down gets no announcement.
  if (!(gameData.StageLimitTime() > static_cast<float>(startCountDownTime))) return;
  GameData* data = &gameData;
  // Fires at most once per SetUp, and a change of the time outside Playing does not use it up.
  gameData.GameLeftTime()
      .Changes()
      .First([this, data](float) { return IsShowCountDown(*data); })
      .Subscribe(disposables, [this, data] { OnCountDownStart(*data); });
}

bool CountDownViewBase::IsShowCountDown(const GameData& gameData) const {
  return gameData.Mode().Value() == GameMode::Playing &&
         gameData.GameLeftTime().Value() <= static_cast<float>(startCountDownTime);
}

void CountDownAnnounceView::Describe(engine::Describer<CountDownAnnounceView>& d) {
  CountDownViewBase::Describe(d);
  d.Field("director", &CountDownAnnounceView::director).Required();
  d.Field("fontSetter", &CountDownAnnounceView::fontSetter);
  d.Field("isResume", &CountDownAnnounceView::isResume);
  d.Field("announceSE", &CountDownAnnounceView::announceSE);
}

void CountDownAnnounceView::Initialize(GameData& gameData) {
  // Builds the timeline's tracks now rather than on the first frame of the count-down.
  if (engine::anim::TimelinePlayer* player = director.Get()) player->Evaluate();
  if (CustomSpriteFontSetter* setter = fontSetter.Get()) setter->SetNumber(startCountDownTime);
  CountDownViewBase::Initialize(gameData);
}

void CountDownAnnounceView::SetUp(GameData& gameData) {
  // Keeps a pause position of the last play from being resumed in this one.
  pauseTime = 0;
  Object().SetActive(false);
  CountDownViewBase::SetUp(gameData);
}

void CountDownAnnounceView::OnCountDownStart(GameData&) {
  Object().SetActive(true);
  if (engine::anim::TimelinePlayer* player = director.Get()) {
    // From its start, also when a retry cut the previous play short.
    player->Stop();
    player->Play();
  }
  if (!announceSE.empty()) {
    SEPlayer::Play(announceSE);
  }
}

void CountDownAnnounceView::OnFeverModeChanged(GameData& gameData) {
  if (!isResume) {
    Object().SetActive(false);
    return;
  }
  const bool fever = gameData.FeverData().IsOnFeverMode();
  const bool wasShown = Object().ActiveSelf();
  // A resumable view should be shown exactly when fever is off. Fever on while shown (true, true)
  // hides it; fever off while hidden (false, false) brings it back; the other two pairs already
  // agree.
  if (wasShown != fever) return;
  Object().SetActive(!wasShown);
  engine::anim::TimelinePlayer* player = director.Get();
  if (!player) return;
  if (wasShown) {
    pauseTime = player->Time();
  } else {
    // The restored time is evaluated at once, then played on from there; with no pause stored it
    // is 0, the timeline's start.
    player->SetTime(static_cast<float>(pauseTime));
    player->Evaluate();
    player->Play();
  }
}

void CountDownAnnounceView::OnGameModeChanged(GameData&) {
  if (Object().ActiveSelf()) Object().SetActive(false);
}

}  // namespace CorvatApp::Harvest
