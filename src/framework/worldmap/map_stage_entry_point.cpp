/*
 * Sets the look of the map's entry points from the saved progress and picks the one to start on.
 * The presenter walks two levels below its root and, for each object with both a point and an
 * image setter, reads the repository and asks EntryPointStateOf for a state. That state may
 * disable the point, hang a star marker on it, and choose the status whose sprite the setter takes
 * from the image data. Nothing here removes a marker, so another pass over the same objects adds
 * further ones. FindEntryPoint reads the same hierarchy through EntryPoints.
 */
#include "framework/worldmap/map_stage_entry_point.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "framework/save/game_data_repository.h"

namespace CorvatApp::Harvest {

// Looks at the object and its parents, not at the component's enabled flag, so a point that the
// presenter disabled still answers true here while its part of the map is active.
bool MapStageEntryPoint::IsReachable() const {
  return Object().ActiveInHierarchy() && !Object().IsDestroying();
}

// No link is required: a null link means no neighbour on that side, and a null wayPointWarp is
// what makes IsWarp false.
void MapStageEntryPoint::Describe(engine::Describer<MapStageEntryPoint>& d) {
  d.Field("mapIndex", &MapStageEntryPoint::mapIndex);
  d.Field("displayedMapIndex", &MapStageEntryPoint::displayedMapIndex);
  d.Field("mapProgress", &MapStageEntryPoint::mapProgress);
  d.Field("stageIndex", &MapStageEntryPoint::stageIndex);
  d.Field("wayPointNext", &MapStageEntryPoint::wayPointNext);
  d.Field("wayPointPrev", &MapStageEntryPoint::wayPointPrev);
  d.Field("wayPointUp", &MapStageEntryPoint::wayPointUp);
  d.Field("wayPointDown", &MapStageEntryPoint::wayPointDown);
  d.Field("wayPointWarp", &MapStageEntryPoint::wayPointWarp);
}

const engine::Sprite* MapStageEntryPointImageData::SpriteOf(EntryPointStatus status) const {
  switch (status) {
    case EntryPointStatus::Cleared: return cleared;
    case EntryPointStatus::WarpGround: return warpGround;
    case EntryPointStatus::WarpSky: return warpSky;
    case EntryPointStatus::WarpUnderground: return warpUnderground;
    case EntryPointStatus::NotClear: return notClear;
    case EntryPointStatus::Disable: return disable;
  }
  // Reached by a value outside the six cases; SetStatus takes null as "keep the present picture".
  return nullptr;
}

void MapStageEntryPointImageData::Describe(engine::Describer<MapStageEntryPointImageData>& d) {
  d.Field("cleared", &MapStageEntryPointImageData::cleared).Required();
  d.Field("warpGround", &MapStageEntryPointImageData::warpGround).Required();
  d.Field("warpSky", &MapStageEntryPointImageData::warpSky).Required();
  d.Field("warpUnderground", &MapStageEntryPointImageData::warpUnderground).Required();
  d.Field("notClear", &MapStageEntryPointImageData::notClear).Required();
  d.Field("disable", &MapStageEntryPointImageData::disable).Required();
}

void MapStageEntryPointImageSetter::SetStatus(Status status) {
  if (!mapStageEntryPointImageData) return;
  const engine::Sprite* sprite = mapStageEntryPointImageData->SpriteOf(status);
  if (!sprite) return;
  if (auto* renderer = GetComponent<engine::SpriteRenderer>()) renderer->SetSprite(sprite);
}

void MapStageEntryPointImageSetter::Describe(engine::Describer<MapStageEntryPointImageSetter>& d) {
  d.Field("mapStageEntryPointImageData", &MapStageEntryPointImageSetter::mapStageEntryPointImageData).Required();
}

// Only grandchildren of the root count; a point placed directly under the root, or deeper than two
// levels, is not found. The hierarchy order matters, because FindEntryPoint returns the first
// match.
std::vector<MapStageEntryPoint*> MapStageEntryPointPresenter::EntryPoints() const {
  std::vector<MapStageEntryPoint*> points;
  engine::SceneObject* root = mapStageEntryPointRoot.Get();
  if (!root) return points;
  for (std::size_t i = 0; i < root->ChildCount(); ++i) {
    engine::SceneObject& group = root->Child(i);
    for (std::size_t j = 0; j < group.ChildCount(); ++j)
      if (auto* p = group.Child(j).GetComponent<MapStageEntryPoint>()) points.push_back(p);
  }
  return points;
}

void MapStageEntryPointPresenter::UpdateEntryPointImage() {
  engine::SceneObject* root = mapStageEntryPointRoot.Get();
  if (!root) return;
  for (std::size_t i = 0; i < root->ChildCount(); ++i) {
    engine::SceneObject& group = root->Child(i);
    for (std::size_t j = 0; j < group.ChildCount(); ++j)
      UpdateEntryPointImage(group.Child(j));
  }
}

void MapStageEntryPointPresenter::UpdateEntryPointImage(engine::SceneObject& object) {
  auto* point = object.GetComponent<MapStageEntryPoint>();
  auto* setter = object.GetComponent<MapStageEntryPointImageSetter>();
  GameDataRepository* progress = GameDataRepository::Instance();
  // Lets a group hold objects that are not entry points; they are passed over untouched.
  if (!point || !setter || !progress) return;
  const auto& gameProgress = progress->GameProgress();
  const auto& stars = progress->StarCount();
  const int m = point->MapIndex();
  // Maps count from 1 and the list from 0, so map 2 reads gameProgress[1]. Map 0, or a map past
  // the end of the list, counts as progress 0.
  const int p = m >= 1 && m <= static_cast<int>(gameProgress.size()) ? gameProgress[m - 1] : 0;
  const int s = point->StageIndex();
  // A warp has no stars of its own, whatever its stageIndex says. Stage 5 reads stars[4], and a
  // stage outside the list counts as 0 stars.
  const int starCount = !point->IsWarp() && s >= 1 && s <= static_cast<int>(stars.size()) ? stars[s - 1] : 0;
  // The map on the far side of the warp; 0 tells the rule that the point is a stage.
  const int warpMap = point->IsWarp() ? point->WayPointWarp()->MapIndex() : 0;
  EntryPointState state = EntryPointStateOf(point->MapProgress(), p, starCount, warpMap);
  // This only switches points off; one that is already disabled is not enabled again here.
  if (!state.open) point->SetEnabled(false);
  // The marker number counts from 1: 3 picks stageStarCountPrefabs[2], and 0 means no marker. A
  // number past the list or an empty slot is skipped too.
  if (state.starMarker > 0 && state.starMarker <= static_cast<int>(stageStarCountPrefabs.size()) &&
      stageStarCountPrefabs[state.starMarker - 1]) {
    engine::SceneObject& marker = stageStarCountPrefabs[state.starMarker - 1].Instantiate(&object);
    marker.SetLocalPosition(stageStarOffset);
    marker.SetLocalRotation(engine::Quat(1, 0, 0, 0));
  }
  setter->SetStatus(state.status);
}

// Without a repository the default MapSelection is looked for. The last resort is the first point
// in hierarchy order, so the result is null only when the scene has no points at all.
MapStageEntryPoint* MapStageEntryPointPresenter::FindEntryPoint() const {
  GameDataRepository* progress = GameDataRepository::Instance();
  MapSelection want =
      progress ? StartSelection(progress->SelectMapIndex(), progress->SelectMapProgress()) : MapSelection{};
  std::vector<MapStageEntryPoint*> points = EntryPoints();
  for (MapStageEntryPoint* p : points)
    if (p->MapIndex() == want.mapIndex && p->MapProgress() == want.mapProgress) return p;
  // A selection the scene has no point for (an older map, a damaged record)
  // starts where a new game does.
  for (MapStageEntryPoint* p : points)
    if (p->MapIndex() == 1 && p->MapProgress() == 1) return p;
  return points.empty() ? nullptr : points.front();
}

void MapStageEntryPointPresenter::Describe(engine::Describer<MapStageEntryPointPresenter>& d) {
  d.Field("mapStageEntryPointRoot", &MapStageEntryPointPresenter::mapStageEntryPointRoot).Required();
  // Not required, since the marker step checks the list's length and each slot before it uses
  // them.
  d.Field("stageStarCountPrefabs", &MapStageEntryPointPresenter::stageStarCountPrefabs);
}

}  // namespace CorvatApp::Harvest
