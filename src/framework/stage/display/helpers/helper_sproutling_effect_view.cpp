/*
 * Builds a row of helper groups for the reserved effects and plays their arrival as a coroutine.
 * SetUp has to run first: it fills useHelperDataList, whose entries tie an effect's data to its
 * target point, its spawned group and the element that receives it. PlayHelperIntro wraps
 * PlayEffectView in an observable, so the intro starts on subscription and stops when that
 * subscription is disposed. Inside the routine, callbacks set flags that WaitUntil polls, which
 * turns them into sequential steps.
 */
#include "framework/stage/display/helpers/helper_sproutling_effect_view.h"

#include "engine/core/log.h"
#include "framework/presentation/prefab.h"
#include "framework/presentation/tween_enum_names.h"
#include "framework/stage/display/helpers/field_bless_effect_view.h"
#include "framework/stage/display/timer/stage_timer_ui.h"
#include "framework/stage/game_data.h"
#include "framework/stage/tuning/game_data_sproutling_effect_data.h"

namespace CorvatApp::Harvest {

namespace rx = engine::rx;

namespace {
constexpr const char* ShowTween = "Show";
constexpr const char* HideTween = "Hide";

// Both parameters are taken by value because the coroutine outlives the call that creates it. The
// observer hears nothing until inner has finished, then gets one value and the completion.
rx::Routine RunThenEmit(rx::Routine inner, rx::ObserverPtr<rx::Unit> observer) {
  co_await inner;
  observer->Next(rx::Unit{});
  observer->Complete();
}
}  // namespace

// The Ref holds a plain Component, so the interface is found by a cross-cast. An empty Ref, or a
// component that does not implement the interface, gives null.
IHelperEffectView* HelperSproutlingEffectView::UseHelperData::View() const {
  return dynamic_cast<IHelperEffectView*>(view.Get());
}

void HelperSproutlingEffectView::Describe(engine::Describer<HelperSproutlingEffectView>& d) {
  d.Field("helperDataArray", &HelperSproutlingEffectView::helperDataArray);
  d.Field("timerView", &HelperSproutlingEffectView::timerView);
  d.Field("gaugeView", &HelperSproutlingEffectView::gaugeView);
  d.Field("effectSetParent", &HelperSproutlingEffectView::effectSetParent).Required();
  d.Field("timerPoint", &HelperSproutlingEffectView::timerPoint);
  d.Field("gaugePoint", &HelperSproutlingEffectView::gaugePoint);
  d.Field("blessPoint", &HelperSproutlingEffectView::blessPoint);
  d.Field("backGround", &HelperSproutlingEffectView::backGround).Required();
  d.Field("showSproutlingDelay", &HelperSproutlingEffectView::showSproutlingDelay);
  d.Field("jumpSproutlingDelay", &HelperSproutlingEffectView::jumpSproutlingDelay);
  d.Field("uiEffectParent", &HelperSproutlingEffectView::uiEffectParent);
  d.Field("sproutlingPosInterval", &HelperSproutlingEffectView::sproutlingPosInterval);
  d.Field("iconPosInterval", &HelperSproutlingEffectView::iconPosInterval);
  d.Field("throwDuration", &HelperSproutlingEffectView::throwDuration);
  d.Field("throwEaseType", &HelperSproutlingEffectView::throwEaseType);
  d.Field("throwScaleTo", &HelperSproutlingEffectView::throwScaleTo);
}

void HelperSproutlingEffectView::Clear() {
  disposables.Clear();
  // A retry builds its own groups; the last play's would stay standing in the scene.
  for (const UseHelperData& used : useHelperDataList) {
    // An entry whose group could not be built has an empty Ref and is passed over.
    if (HelperSproutlingEffectSet* set = used.effectSet.Get()) engine::Destroy(set->Object());
  }
  useHelperDataList.clear();
}

void HelperSproutlingEffectView::SetUp(HelperSproutlingEffectFlag flags) {
  // Without this, the new entries would be appended to those of the last play.
  Clear();
  FieldBlessEffectView* blessView = FindStageBlessEffectView();
  // Done whatever the flags are, so a glow left from the last play disappears even when
  // GoddessBless is not reserved this time.
  if (blessView) blessView->SetUp();

  struct Target {
    HelperSproutlingEffectFlag flag;
    engine::Vec3 point;
    engine::Component* view;
  };
  // The order of this table becomes the order of useHelperDataList, and with it both the place in
  // the row and the turn in the intro.
  const Target targets[] = {
      {HelperSproutlingEffectFlag::TimerPlus, timerPoint, timerView.Get()},
      {HelperSproutlingEffectFlag::PowerPlus, gaugePoint, gaugeView.Get()},
      {HelperSproutlingEffectFlag::GoddessBless, blessPoint, blessView},
  };
  for (const Target& target : targets) {
    if ((flags & target.flag) == HelperSproutlingEffectFlag::None) continue;
    for (const GameDataHelperSproutlingData* data : helperDataArray) {
      // The first data entry with exactly this flag wins and later duplicates are ignored. An
      // effect with no matching data gets no entry, and so no place in the row.
      if (!data || data->HelperFlag() != target.flag) continue;
      useHelperDataList.push_back({data, target.point, {}, target.view});
      break;
    }
  }

  const float n = static_cast<float>(useHelperDataList.size());
  // Centres the row on the parent's origin. With three groups and an interval of 2 along x, start
  // is -2 and the groups stand at -2, 0 and 2; a single group stands at 0. The count is a float so
  // that n - 1 cannot wrap round as an unsigned size would.
  const engine::Vec3 start = -(sproutlingPosInterval / 2.0f) * (n - 1);
  const engine::Vec2 iconStart = -(iconPosInterval / 2.0f) * (n - 1);
  engine::SceneObject* parent = effectSetParent.Get();
  for (std::size_t i = 0; i < useHelperDataList.size(); ++i) {
    UseHelperData& used = useHelperDataList[i];
    const engine::ObjectTemplate* tmpl = used.helperData->EffectSetPrefab();
    // The entry stays in the list without a group: its place in the row is left empty, and the
    // intro skips its turn.
    if (!tmpl) continue;
    engine::SceneObject& object = Prefab{tmpl, {}}.Instantiate(parent);
    object.SetLocalPosition(start + sproutlingPosInterval * static_cast<float>(i));
    auto* set = object.GetComponent<HelperSproutlingEffectSet>();
    if (!set) {
      engine::Log::Error("{}: the helper group template has no HelperSproutlingEffectSet", Object().Path());
      engine::Destroy(object);
      continue;
    }
    set->SetUp(&Object(), iconStart + iconPosInterval * static_cast<float>(i), used.point);
    used.effectSet = set;
  }
  // Kept inactive until PlayEffectView activates it for the Show tween.
  if (TweenAnimator* background = backGround.Get()) background->Object().SetActive(false);
}

rx::Observable<rx::Unit> HelperSproutlingEffectView::ShowAllAsObservable() {
  std::vector<rx::Observable<rx::Unit>> shows;
  for (const UseHelperData& used : useHelperDataList) {
    if (HelperSproutlingEffectSet* set = used.effectSet.Get()) shows.push_back(set->ShowAsObservable());
  }
  return rx::WhenAll(std::move(shows));
}

rx::Observable<rx::Unit> HelperSproutlingEffectView::PlayHelperIntro(GameData& gameData) {
  engine::Ref<HelperSproutlingEffectView> self = this;
  // Only the address is kept, so the GameData has to outlive the subscription and the routine it
  // starts.
  GameData* data = &gameData;
  // The routine belongs to the view, so that it ends with the view whoever waits on it.
  return rx::Observable<rx::Unit>([self, data](const rx::ObserverPtr<rx::Unit>& down) -> rx::DisposablePtr {
    HelperSproutlingEffectView* view = self.Get();
    // The view can be destroyed between this call and the subscription; the subscriber then gets a
    // completion without a value.
    if (!view) {
      down->Complete();
      return nullptr;
    }
    rx::RoutineHandle handle = rx::StartRoutine(RunThenEmit(view->PlayEffectView(*data), down), view);
    return std::make_shared<rx::SingleAssignment>([handle]() mutable { handle.Stop(); });
  });
}

rx::Routine HelperSproutlingEffectView::PlayEffectView(GameData& gameData) {
  // Returns before the backdrop is touched, so a play without effects shows nothing and has no
  // delay.
  if (useHelperDataList.empty()) co_return;
  // The step's subscriptions end with the routine.
  rx::Disposables steps(this);

  TweenAnimator* background = backGround.Get();
  if (background) {
    background->Object().SetActive(true);
    background->PlayTween(ShowTween);
  }
  co_await rx::WaitSeconds(showSproutlingDelay);

  bool shown = false;
  // The flag lives in the coroutine frame, so its address stays valid while the routine is
  // suspended.
  bool* shownFlag = &shown;
  ShowAllAsObservable().Subscribe(steps, [shownFlag] { *shownFlag = true; });
  co_await rx::WaitUntil([shownFlag] { return *shownFlag; });

  co_await rx::WaitSeconds(jumpSproutlingDelay);

  for (std::size_t i = 0; i < useHelperDataList.size(); ++i) {
    // Copied rather than referenced: Clear() can empty the list while the routine is suspended,
    // and a reference into the vector would then dangle.
    const UseHelperData used = useHelperDataList[i];
    HelperSproutlingEffectSet* set = used.effectSet.Get();
    if (!set) continue;
    const bool isLast = i + 1 == useHelperDataList.size();
    bool finished = false;
    bool* finishedFlag = &finished;
    engine::Ref<HelperSproutlingEffectSet> setRef = set;
    engine::Ref<TweenAnimator> backgroundRef = backGround;
    // The somersault's callback needs a pointer to add the throw's subscription to the same
    // collection; the [=] capture would otherwise try to copy the collection itself.
    rx::Disposables* stepSubs = &steps;
    set->Somersault().First().Subscribe(steps, [=, this] {
      // The backdrop starts to leave as the last badge is thrown, not after it has landed.
      if (isLast) {
        if (TweenAnimator* bg = backgroundRef.Get()) bg->PlayTween(HideTween);
      }
      HelperSproutlingEffectSet* thrower = setRef.Get();
      // If the group has gone by now there is no throw to wait for, so the flag is set here;
      // otherwise the routine would wait for ever.
      if (!thrower) {
        *finishedFlag = true;
        return;
      }
      thrower->ThrowItem(throwDuration, throwScaleTo, throwEaseType).Subscribe(*stepSubs, [finishedFlag] {
        *finishedFlag = true;
      });
    });
    co_await rx::WaitUntil([finishedFlag] { return *finishedFlag; });

    // Reached only after the throw has reported back. Awaiting the arrival holds back the next
    // group's somersault until this element is done.
    if (IHelperEffectView* target = used.View()) co_await target->ApplyEffect(gameData, uiEffectParent.Get());
  }
}

}  // namespace CorvatApp::Harvest
