/*
 * Keeps two views of the live pools in step: a counter grid telling how many pools cover each
 * cell, and a slot per centre cell through which a pool is found. Adding a pool raises the
 * counters under its square; removal or expiry lowers the same ones. The updater ages the pools
 * and then expires them. SetUp has to run first, as it sizes the grids and fixes the shift from
 * grid to layout offsets.
 */
#include "framework/gimmicks/spawn_effect/field_spawn_effect_map.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "engine/core/time.h"
#include "engine/rx/frame.h"
#include "framework/field/data/block_pattern_data.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/field_debug.h"

namespace CorvatApp::Harvest {

FieldSpawnEffectMap::FieldSpawnEffectMap() = default;

void FieldSpawnEffectMap::SetUp(const StageData& stageData, const FieldCellDataMap& dataMap) {
  stageData_ = &stageData;
  dataMap_ = &dataMap;
  const StageLayoutData* layout = stageData.layoutData;
  const int width = layout ? layout->size.x : 0;
  const int height = layout ? layout->size.y : 0;
  // With the stage at (2, 3) and the layout at (0, 1) the shift is (2, 2), so grid offset (1, 1)
  // becomes layout cell (3, 3).
  shift_ = layout ? engine::Vec2i{stageData.position.x - layout->position.x, stageData.position.y - layout->position.y}
                  : engine::Vec2i{0, 0};
  Create(width, height);
  effectDataMap_.assign(static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)),
                        nullptr);
  effectDataList_.clear();
}

// The half is cut to a whole number: side 3 around (5, 5) starts at (4, 4), side 4 at (3, 3).
engine::Vec2i FieldSpawnEffectMap::GetOffsetLeftBottom(engine::Vec2i center, int range) {
  const int half = static_cast<int>(static_cast<float>(range) * 0.5f);
  return center - engine::Vec2i{half, half};
}

void FieldSpawnEffectMap::AddEffectRange(const SpawnEffectData& data, int delta) {
  const engine::Vec2i lb = ToLayout(GetOffsetLeftBottom(data.center, data.range));
  for (int y = lb.y; y < lb.y + data.range; ++y) {
    for (int x = lb.x; x < lb.x + data.range; ++x) {
      // Cells past the layout's edge are skipped alike when adding and removing, so a clipped
      // square takes back just what it added.
      if (IsOnMap(y, x)) SetItem(y, x, Item(y, x) + delta);
    }
  }
}

void FieldSpawnEffectMap::AddEffect(engine::Vec2i center, int range, float lifeTime, float fadeDuration) {
  const engine::Vec2i at = ToLayout(center);
  if (!IsOnLayout(at)) return;
  auto data = std::make_shared<SpawnEffectData>();
  data->center = center;
  data->range = range;
  data->lifeTime = lifeTime;
  data->fadeDuration = fadeDuration;
  effectDataList_.push_back(data);
  effectDataMap_[static_cast<std::size_t>(at.x) +
                 static_cast<std::size_t>(at.y) * static_cast<std::size_t>(RowCount())] = data;
  AddEffectRange(*data, 1);
}

bool FieldSpawnEffectMap::IsInRange(const SpawnEffectData& data, engine::Vec2i center, int range) {
  // Two squares of side 3 reach 1 + 1 = 2: centres at x 5 and 7 share column 6, centres at 5 and 8
  // share nothing.
  const int reach =
      static_cast<int>(static_cast<float>(range) * 0.5f) + static_cast<int>(static_cast<float>(data.range) * 0.5f);
  return std::abs(data.center.x - center.x) <= reach && std::abs(data.center.y - center.y) <= reach;
}

void FieldSpawnEffectMap::RemoveEffect(engine::Vec2i center, int range) {
  // Centres are gathered first, because removing an area erases it from the list walked here.
  removeOffsetsList_.clear();
  for (const SpawnEffectPtr& d : effectDataList_) {
    if (IsInRange(*d, center, range)) removeOffsetsList_.push_back(d->center);
  }
  // A copy: a listener of the removal may add areas.
  const std::vector<engine::Vec2i> centres = removeOffsetsList_;
  for (engine::Vec2i c : centres)
    RemoveEffect(c);
}

void FieldSpawnEffectMap::RemoveEffect(engine::Vec2i center) {
  const engine::Vec2i at = ToLayout(center);
  if (!IsOnLayout(at)) return;
  SpawnEffectPtr& slot = effectDataMap_[static_cast<std::size_t>(at.x) +
                                        static_cast<std::size_t>(at.y) * static_cast<std::size_t>(RowCount())];
  if (!slot) return;
  // Keeps the area alive past its slot and list entry. Both are cleared before the announcement,
  // so a listener already finds it gone.
  SpawnEffectPtr data = std::move(slot);
  slot = nullptr;
  std::erase(effectDataList_, data);
  AddEffectRange(*data, -1);
  onEffectRemoved_.OnNext(data->center);
}

void FieldSpawnEffectMap::RemoveOverLifetime() {
  // A copy: a listener of a fade-out may change the list.
  const std::vector<SpawnEffectPtr> live = effectDataList_;
  for (const SpawnEffectPtr& d : live) {
    if (d->elapsedTime >= d->lifeTime) {
      const engine::Vec2i at = ToLayout(d->center);
      SpawnEffectPtr& slot = effectDataMap_[static_cast<std::size_t>(at.x) +
                                            static_cast<std::size_t>(at.y) * static_cast<std::size_t>(RowCount())];
      // A listener called earlier in this pass may have removed the area; its slot then no longer
      // matches, and its counters must not be lowered twice.
      if (slot == d) {
        slot = nullptr;
        AddEffectRange(*d, -1);
      }
    } else if (!d->isStartFadeOut && d->elapsedTime >= d->lifeTime - d->fadeDuration) {
      // With a life of 10 and a fade of 2, reached on the first pass from 8 up to 10.
      d->isStartFadeOut = true;
      onEffectRemoved_.OnNext(d->center);
    }
  }
  std::erase_if(effectDataList_, [](const SpawnEffectPtr& d) { return d->elapsedTime >= d->lifeTime; });
}

// Answers for the centre cell alone, while IsExsists sees the whole square. The pointer is
// borrowed and must not be kept past the area's removal.
FieldSpawnEffectMap::SpawnEffectData* FieldSpawnEffectMap::GetEffectData(int y, int x) const {
  const engine::Vec2i at = ToLayout({x, y});
  if (!IsOnLayout(at)) return nullptr;
  return effectDataMap_[static_cast<std::size_t>(at.x) +
                        static_cast<std::size_t>(at.y) * static_cast<std::size_t>(RowCount())]
      .get();
}

bool FieldSpawnEffectMap::IsExsists(int y, int x) const {
  const engine::Vec2i at = ToLayout({x, y});
  return IsOnLayout(at) && Item(at) > 0;
}

bool FieldSpawnEffectMap::IsExsists(engine::Vec2i offset_lb, const BlockPatternData& patternData) const {
  return std::any_of(patternData.Offsets.begin(), patternData.Offsets.end(), [&](engine::Vec2i o) {
    const engine::Vec2i at = offset_lb + o;
    return IsExsists(at.y, at.x);
  });
}

void FieldSpawnEffectMap::DebugMap(std::string_view header) const {
  if (!IsFieldDebugLogEnabled()) return;
  FieldDebugLog(header);
  std::string text;
  for (int y = ColumnCount() - 1; y >= 0; --y) {
    for (int x = 0; x < RowCount(); ++x)
      text += fmt::format("[{:02d}]", Item(y, x));
    text += '\n';
  }
  FieldDebugLog(text);
}

void FieldSpawnEffectMapUpdater::Step(FieldSpawnEffectMap& map, float delta) {
  for (const FieldSpawnEffectMap::SpawnEffectPtr& d : map.EffectDataList())
    d->elapsedTime += delta;
  map.RemoveOverLifetime();
}

// The subscription holds a bare pointer, so the map must outlive it. A second call would age the
// areas twice a frame.
void FieldSpawnEffectMapUpdater::Initialize(FieldSpawnEffectMap& map) {
  engine::rx::EveryUpdate()
      .Where([m = &map](engine::rx::Unit) { return !m->EffectDataList().empty(); })
      .Subscribe(Lifetime(), [m = &map] { Step(*m, engine::Time::Delta()); });
}

}  // namespace CorvatApp::Harvest
