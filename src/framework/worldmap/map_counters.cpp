/*
 * Turns saved progress into numbers on the map and switches marked objects on or off by their
 * distance from the camera. The two totals are recomputed from the repository instead of being
 * kept, and read as 0 while there is no repository. For the culling, marks add themselves to one
 * shared service when they start and leave it when destroyed or when their validity is set. The
 * service then walks its list after each frame's updates.
 */
#include "framework/worldmap/map_counters.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "framework/save/game_data_repository.h"
#include "framework/worldmap/map_production.h"
#include "framework/worldmap/map_rules.h"

namespace CorvatApp::Harvest {

namespace {
// Shared by the static lookups below; OnCreate sets it and Instance() fills it by a search when it
// is empty.
engine::Ref<MapObjectCullingService> cullingInstance;
}

int MapStarNumBoardView::CalculateTotalStarCount() {
  GameDataRepository* progress = GameDataRepository::Instance();
  if (!progress) return 0;
  int sum = 0;
  const auto& stars = progress->StarCount();
  // Bounded by both StageMax and the saved list, so a shorter list is summed without reading past
  // its end.
  for (int i = 0; i < GameSaveData::StageMax && i < static_cast<int>(stars.size()); ++i)
    sum += stars[i];
  return sum;
}

void MapStarNumBoardView::UpdateTotalStarCount() {
  if (engine::ui::Text* t = starNumBoardText.Get()) t->text = fmt::format("{}", CalculateTotalStarCount());
}

void MapStarNumBoardView::Describe(engine::Describer<MapStarNumBoardView>& d) {
  d.Field("starNumBoardText", &MapStarNumBoardView::starNumBoardText).Required();
}

// Counts entries above zero rather than adding them up: flags 1, 0, 2 give 2.
int MapKeyItemNumBoardView::CalculateTotalKeyItemCount() {
  GameDataRepository* progress = GameDataRepository::Instance();
  if (!progress) return 0;
  const auto& flags = progress->KeyItemFlag();
  int n = 0;
  for (int i = 0; i < GameSaveData::KeyItemMax && i < static_cast<int>(flags.size()); ++i)
    if (flags[i] > 0) ++n;
  return n;
}

// Runs every frame, so the text is rebuilt only when the number changes. With three seeds found
// and one still held back, it shows 2 until SetActingKeyItemNum(0). Since shown starts at -1, a
// first total of 0 is written too.
void MapKeyItemNumBoardView::UpdateTotalKeyItemCount() {
  const int n = CalculateTotalKeyItemCount() - actingKeyItemNum;
  if (n == shown) return;
  shown = n;
  if (engine::ui::Text* t = keyItemNumBoardText.Get()) t->text = fmt::format("{}", n);
}

void MapKeyItemNumBoardView::Describe(engine::Describer<MapKeyItemNumBoardView>& d) {
  d.Field("keyItemNumBoardText", &MapKeyItemNumBoardView::keyItemNumBoardText).Required();
}

// The board is filled once, at start, so later changes to conditionData do not reach it. Without
// conditionData it shows 0.
void MapObstacleBoard::OnStart() {
  const bool isStar = needItem == NeedItem::Star;
  if (engine::SpriteRenderer* s = star.Get()) s->SetEnabled(isStar);
  if (engine::SpriteRenderer* k = keyItem.Get()) k->SetEnabled(!isStar);
  if (engine::ui::TextMesh* t = numText.Get()) {
    const int n = !conditionData ? 0 : isStar ? conditionData->totalStarCount : conditionData->totalSeedCount;
    t->text = fmt::format("{}", n);
    t->sortingOrder = numTextSortingOrder;
  }
}

void MapObstacleBoard::Describe(engine::Describer<MapObstacleBoard>& d) {
  d.Field("needItem", &MapObstacleBoard::needItem);
  d.Field("conditionData", &MapObstacleBoard::conditionData).Required();
  d.Field("star", &MapObstacleBoard::star);
  d.Field("keyItem", &MapObstacleBoard::keyItem);
  d.Field("numText", &MapObstacleBoard::numText);
  d.Field("numTextSortingOrder", &MapObstacleBoard::numTextSortingOrder);
}

// Searches the world only while no service is known, and can still return null when the search
// finds none.
MapObjectCullingService* MapObjectCullingService::Instance() {
  if (!cullingInstance) cullingInstance = engine::World::Get().FindObjectOfType<MapObjectCullingService>();
  return cullingInstance.Get();
}

// Tests without searching, so a mark being destroyed does not set off a search of the world just
// to leave a list.
bool MapObjectCullingService::IsNullInstance() {
  return !cullingInstance;
}

void MapObjectCullingService::OnCreate() {
  cullingInstance = this;
}

void MapObjectCullingService::OnDestroy() {
  // A service created later may have taken the shared place, and the older one must not clear it.
  if (cullingInstance.Get() == this) cullingInstance = nullptr;
}

// A mark already in the list is not added twice.
void MapObjectCullingService::Add(MapObjectCulling& mark) {
  for (auto& m : mapObjectCullings)
    if (m.Get() == &mark) return;
  mapObjectCullings.emplace_back(&mark);
}

void MapObjectCullingService::Remove(MapObjectCulling& mark) {
  std::erase_if(mapObjectCullings, [&](const engine::Ref<MapObjectCulling>& m) { return m.Get() == &mark; });
}

// Only x counts: with the camera at 50 and a range of 10, a mark at 58 is on and one at 61 is off,
// whatever their depth. The service keeps updating switched-off objects, which is how they come
// back.
void MapObjectCullingService::OnLateUpdate() {
  if (++frames < 2) return;  // from the second frame, once the camera has settled
  engine::Camera* cam = engine::Camera::Main();
  if (!cam) return;
  const float x = cam->Object().Position().x;
  for (auto& m : mapObjectCullings) {
    MapObjectCulling* mark = m.Get();
    // A reference can be empty once its mark is gone.
    if (!mark) continue;
    engine::SceneObject& o = mark->Object();
    const bool want = IsInCullingRange(x, o.Position().x, cullingRange);
    // SetActive is called only on a real change, not on every frame.
    if (o.ActiveSelf() != want) o.SetActive(want);
  }
}

void MapObjectCullingService::Describe(engine::Describer<MapObjectCullingService>& d) {
  d.Field("cullingRange", &MapObjectCullingService::cullingRange);
}

// Called with false before the start, this also keeps OnStart from adding the mark. The object's
// active state is left as it stands.
void MapObjectCulling::SetIsValid(bool valid) {
  isValid = valid;
  if (!MapObjectCullingService::IsNullInstance()) MapObjectCullingService::Instance()->Remove(*this);
}

void MapObjectCulling::OnStart() {
  if (isValid)
    if (MapObjectCullingService* service = MapObjectCullingService::Instance()) service->Add(*this);
}

void MapObjectCulling::OnDestroy() {
  if (!MapObjectCullingService::IsNullInstance()) MapObjectCullingService::Instance()->Remove(*this);
}

void MapObjectCulling::Describe(engine::Describer<MapObjectCulling>& d) {
  d.Field("isValid", &MapObjectCulling::isValid);
}

}  // namespace CorvatApp::Harvest
