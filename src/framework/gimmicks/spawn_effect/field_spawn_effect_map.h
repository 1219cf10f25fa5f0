#pragma once
// The live lava pools of an underground stage: timed square areas of the
// field. While an area lives nothing respawns under it, and a group put down
// on its centre fills it. The counter grid holds, per layout cell, how many
// live areas cover it, so that overlapping areas keep a cell covered until
// both are gone. Operations take grid offsets; the grids inside are kept in
// layout offsets.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/scene/component.h"
#include "framework/field/grid/array2d.h"
#include "framework/field/respawn/respawn_gimmick_hooks.h"

namespace CorvatApp::Harvest {

class BlockPatternData;
class FieldCellDataMap;
class StageData;

class FieldSpawnEffectMap final : public Array2D<int>, public ISpawnEffectArea {
 public:
  struct SpawnEffectData {
    engine::Vec2i center{0, 0};  // grid offset
    int range = 1;               // side of the square in cells
    float elapsedTime = 0;
    float lifeTime = 0;
    float fadeDuration = 0;  // the fade-out window at the end of its life
    bool isStartFadeOut = false;
  };
  using SpawnEffectPtr = std::shared_ptr<SpawnEffectData>;

  FieldSpawnEffectMap();
  FieldSpawnEffectMap(const FieldSpawnEffectMap&) = delete;
  FieldSpawnEffectMap& operator=(const FieldSpawnEffectMap&) = delete;

  // At every stage start or retry: every area is forgotten, the grids take the layout's size.
  void SetUp(const StageData& stageData, const FieldCellDataMap& dataMap);

  // The caller removes overlapping areas first. A centre off the layout adds nothing.
  void AddEffect(engine::Vec2i center, int range, float lifeTime, float fadeDuration);
  // Every live area whose square overlaps the square of `range` at `center`.
  void RemoveEffect(engine::Vec2i center, int range);
  // The area centred there, announced on OnEffectRemoved; nothing when there is none.
  void RemoveEffect(engine::Vec2i center);
  // Expired areas go silently; an area entering its fade-out window is announced once.
  void RemoveOverLifetime();

  // The area centred on the grid cell; none off the layout.
  SpawnEffectData* GetEffectData(int y, int x) const;
  // Some live area covers the grid cell.
  bool IsExsists(int y, int x) const;
  bool IsExsists(engine::Vec2i offset_lb, const BlockPatternData& patternData) const override;
  static engine::Vec2i GetOffsetLeftBottom(engine::Vec2i center, int range);

  // The centre of an area whose fade-out begins or which was removed.
  engine::rx::Observable<engine::Vec2i> OnEffectRemoved() const { return onEffectRemoved_.AsObservable(); }
  const std::vector<SpawnEffectPtr>& EffectDataList() const { return effectDataList_; }

  // Development builds: the counter grid from the top row down.
  void DebugMap(std::string_view header) const;

 private:
  engine::Vec2i ToLayout(engine::Vec2i grid) const { return grid + shift_; }
  bool IsOnLayout(engine::Vec2i layout) const { return IsOnMap(layout); }
  void AddEffectRange(const SpawnEffectData& data, int delta);
  static bool IsInRange(const SpawnEffectData& data, engine::Vec2i center, int range);

  const FieldCellDataMap* dataMap_ = nullptr;
  const StageData* stageData_ = nullptr;
  // stage position - layout position: grid to layout.
  engine::Vec2i shift_{0, 0};
  std::vector<SpawnEffectPtr> effectDataMap_;  // by layout cell, x + y * width
  engine::rx::Subject<engine::Vec2i> onEffectRemoved_;
  std::vector<engine::Vec2i> removeOffsetsList_;
  std::vector<SpawnEffectPtr> effectDataList_;
};

// Ages the areas every frame in which there is one, whatever the game's mode:
// a pool cools while the stage counts down or waits.
class FieldSpawnEffectMapUpdater : public engine::Component {
 public:
  // Once per scene, for the updater's lifetime.
  void Initialize(FieldSpawnEffectMap& map);
  static void Step(FieldSpawnEffectMap& map, float delta);

  static void Describe(engine::Describer<FieldSpawnEffectMapUpdater>&) {}
};

}  // namespace CorvatApp::Harvest
