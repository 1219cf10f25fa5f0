#pragma once
// The stage entry points of the world map: one per stage and one per warp to
// another map, each with its place on its map's progress line and up to five
// neighbours. The presenter gives every point its picture from the saved
// progress when the map starts and names the point the avatar starts on.

#include <array>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "framework/presentation/prefab.h"
#include "framework/worldmap/map_rules.h"

namespace CorvatApp::Harvest {

class MapStageEntryPoint : public engine::Component {
 public:
  int mapIndex = 1;
  int displayedMapIndex = 0;
  int mapProgress = 1;
  int stageIndex = 1;
  engine::Ref<MapStageEntryPoint> wayPointNext;
  engine::Ref<MapStageEntryPoint> wayPointPrev;
  engine::Ref<MapStageEntryPoint> wayPointUp;
  engine::Ref<MapStageEntryPoint> wayPointDown;
  engine::Ref<MapStageEntryPoint> wayPointWarp;

  int MapIndex() const { return mapIndex; }
  int DisplayedMapIndex() const { return displayedMapIndex; }
  int MapProgress() const { return mapProgress; }
  int StageIndex() const { return stageIndex; }
  MapStageEntryPoint* WayPointNext() const { return wayPointNext.Get(); }
  MapStageEntryPoint* WayPointPrev() const { return wayPointPrev.Get(); }
  MapStageEntryPoint* WayPointUp() const { return wayPointUp.Get(); }
  MapStageEntryPoint* WayPointDown() const { return wayPointDown.Get(); }
  MapStageEntryPoint* WayPointWarp() const { return wayPointWarp.Get(); }
  bool IsWarp() const { return wayPointWarp.Get() != nullptr; }
  // The links in the order walking tries them: next, previous, up, down, warp.
  std::array<MapStageEntryPoint*, 5> Links() const {
    return {WayPointNext(), WayPointPrev(), WayPointUp(), WayPointDown(), WayPointWarp()};
  }
  // Whether the avatar may step onto it: its part of the map is shown.
  bool IsReachable() const;

  static void Describe(engine::Describer<MapStageEntryPoint>& d);
};

class MapStageEntryPointImageData : public engine::DataAsset {
 public:
  const engine::Sprite* cleared = nullptr;
  const engine::Sprite* warpGround = nullptr;
  const engine::Sprite* warpSky = nullptr;
  const engine::Sprite* warpUnderground = nullptr;
  const engine::Sprite* notClear = nullptr;
  const engine::Sprite* disable = nullptr;

  const engine::Sprite* SpriteOf(EntryPointStatus status) const;
  static void Describe(engine::Describer<MapStageEntryPointImageData>& d);
};

class MapStageEntryPointImageSetter : public engine::Component {
 public:
  using Status = EntryPointStatus;
  const MapStageEntryPointImageData* mapStageEntryPointImageData = nullptr;

  void SetStatus(Status status);
  static void Describe(engine::Describer<MapStageEntryPointImageSetter>& d);
};

class MapStageEntryPointPresenter : public engine::Component {
 public:
  static inline const engine::Vec3 stageStarOffset{0, -0.7f, 0};

  engine::Ref<engine::SceneObject> mapStageEntryPointRoot;
  std::vector<Prefab> stageStarCountPrefabs;

  void UpdateEntryPointImage();
  void UpdateEntryPointImage(engine::SceneObject& point);
  // The point of the stored selection; map 1, progress 1 when the selection
  // names no point.
  MapStageEntryPoint* FindEntryPoint() const;
  // Every entry point, grandchildren of the root in hierarchy order.
  std::vector<MapStageEntryPoint*> EntryPoints() const;

  static void Describe(engine::Describer<MapStageEntryPointPresenter>& d);
};

}  // namespace CorvatApp::Harvest
