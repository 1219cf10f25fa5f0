/*
 * Keeps debug events and switches in one singleton, so that tools and game code need not know each
 * other. Tools fire the public subjects, and the game subscribes through the matching observable
 * accessors. The stage list uses it as memory between visits: StageSelectView stores the index it
 * starts and reads it back the next time it opens.
 */
#pragma once
// Where the development tools leave switches and events for the game to read.
// The ignore-time switch reads false outside development builds, so a release
// build behaves as if it were off.

#include "engine/content/describe.h"
#include "engine/core/engine.h"
#include "engine/rx/subject.h"
#include "framework/singleton_component.h"

namespace CorvatApp {

class DebugGameData : public SingletonComponent<DebugGameData> {
 public:
  engine::rx::Subject<int> onSelectStageClear;
  engine::rx::Subject<int> onDebugFinishProduction;
  engine::rx::Subject<> onSelectForceFeverMode;
  engine::rx::Subject<> onSelectForceGetStar;
  engine::rx::Subject<> onSelectForceTimeUp;

  // The build check sits in the getter, so the setter may store true in any build and the stored
  // value has no effect outside development.
  bool IsIgnoreTimer() const { return isIgnoreTimer && engine::Engine::Get().IsDevelopment(); }
  void SetIsIgnoreTimer(bool on) { isIgnoreTimer = on; }
  // Zero-based and stored unchecked; StageSelectView clamps it to its current list when reading.
  int StageSelectSelectIndex() const { return stageSelectSelectIndex; }
  void SetStageSelectSelectIndex(int index) { stageSelectSelectIndex = index; }
  bool IsUseStageSelectView() const { return isUseStageSelectView; }
  void SetIsUseStageSelectView(bool on) { isUseStageSelectView = on; }

  engine::rx::Observable<int> OnSelectStageClearAsObservable() const { return onSelectStageClear.AsObservable(); }
  engine::rx::Observable<int> OnDebugFinishProductionAsObservable() const {
    return onDebugFinishProduction.AsObservable();
  }
  engine::rx::Observable<engine::rx::Unit> OnSelectForceFeverModeAsObservable() const {
    return onSelectForceFeverMode.AsObservable();
  }
  engine::rx::Observable<engine::rx::Unit> OnSelectForceGetStarAsObservable() const {
    return onSelectForceGetStar.AsObservable();
  }
  engine::rx::Observable<engine::rx::Unit> OnSelectForceTimeUpAsObservable() const {
    return onSelectForceTimeUp.AsObservable();
  }

  // Only this switch can be set through the description; the index and the stage list flag start
  // at 0 and false.
  static void Describe(engine::Describer<DebugGameData>& d) { d.Field("isIgnoreTimer", &DebugGameData::isIgnoreTimer); }

 private:
  bool isIgnoreTimer = false;
  int stageSelectSelectIndex = 0;
  bool isUseStageSelectView = false;
};

}  // namespace CorvatApp
