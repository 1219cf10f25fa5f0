/*
 * Carries a stage's farm animals through one play. SetUp removes the animals of the previous play
 * and subscribes to the game mode; CreateField then lays the navigation mesh, makes the animals
 * and gives them their avoidance priorities; the first Playing mode sets them moving. SetUp has to
 * come before CreateField, which dereferences the pointers SetUp stores. The harvest and put-down
 * questions read the same animal list, whose references can go null, so each loop over it tests
 * them first.
 */
#include "framework/gimmicks/animal/field_animal_layer.h"

#include <algorithm>

#include "engine/content/object_tree.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/field/objects/field_item_prefabs.h"
#include "framework/gimmicks/animal/animal_eat_condition_updater.h"
#include "framework/layers/harvest/harvest_item_thrower.h"
#include "framework/layers/pickup/pick_up_cell_data.h"
#include "framework/stage/game_data.h"
#include "framework/stage/game_mode.h"
#include "framework/stage/stage_records.h"
#include "framework/stage/tuning/game_data_time_data.h"

namespace CorvatApp::Harvest {

using State = FieldAnimal::AnimalState;

// ---- avoidance priorities ----

void FieldAnimalPriorityManager::Initialize() {
  // Walking the hierarchy in order gives each kind a band of ten: cow 50, donkey 60, sheep 70,
  // chicken 80. Reordering AnimalHierarchy moves the kinds to other bands.
  priorityDictionary.clear();
  int i = 0;
  for (FieldAnimal::AnimalType kind : AnimalHierarchy)
    priorityDictionary[kind] = BasePriority + i++ * PriorityInterval;
}

int FieldAnimalPriorityManager::GetBasePriority(FieldAnimal::AnimalType kind) const {
  // A kind missing from the table gets the first band, 50, so the lookup also works before
  // Initialize.
  const auto found = priorityDictionary.find(kind);
  return found == priorityDictionary.end() ? BasePriority : found->second;
}

void FieldAnimalPriorityManager::SetUp(const std::vector<engine::Ref<FieldAnimal>>& animalList) {
  // Without this, the callbacks of an earlier set of animals would go on changing priorities.
  disposables.Clear();
  if (priorityDictionary.empty()) Initialize();
  for (FieldAnimal::AnimalType kind : AnimalHierarchy)
    SetAnimalPriority(animalList, kind);
}

void FieldAnimalPriorityManager::SetAnimalPriority(const std::vector<engine::Ref<FieldAnimal>>& animalList,
                                                   FieldAnimal::AnimalType kind) {
  const int b = GetBasePriority(kind);
  // Counts the animals of this kind only, so the numbers within a band have no gaps.
  int n = 0;
  for (const engine::Ref<FieldAnimal>& ref : animalList) {
    FieldAnimal* animal = ref.Get();
    if (!animal || animal->GetAnimalType() != kind) continue;
    // The base itself is kept for standing animals, so walkers start one above it: the first cow
    // gets 51, the second 52. The cap keeps a band out of the next kind's: from the ninth cow on,
    // they all share 59.
    const int p = std::min(b + 1 + n, b + PriorityInterval - 1);
    // The subscription belongs to this manager and can outlive the animal, so the callback keeps a
    // reference it can test instead of a plain pointer.
    engine::Ref<engine::NavMeshAgent> agent(&animal->AnimalMover().Agent());
    agent->SetAvoidancePriority(p);
    // A standing animal (eating, waiting with its produce, asleep) is the one others go around.
    animal->State().AsObservable().DistinctUntilChanged().Subscribe(disposables, [agent, b, p](State s) {
      if (engine::NavMeshAgent* a = agent.Get())
        a->SetAvoidancePriority(s == State::OnReward || s == State::Harvestable || s == State::Sleep ? b : p);
    });
    ++n;
  }
}

// ---- the layer ----

engine::NavMeshSettings FieldAnimalLayer::GroundSettings() {
  engine::NavMeshSettings settings;
  settings.agentRadius = 0.12f;
  settings.agentHeight = 0.6f;
  settings.sampleExtents = {1, 1, 1};
  // Voxels of 5 cm and tiles of 1.6 m: a bale or a crop put down re-cuts about
  // one tile, a small part of the field, within the frame.
  settings.cellSize = 0.05f;
  settings.tileSize = 32;
  return settings;
}

void FieldAnimalLayer::Describe(engine::Describer<FieldAnimalLayer>& d) {
  d.Field("harvestSE", &FieldAnimalLayer::harvestSE);
  d.Field("thrower", &FieldAnimalLayer::thrower).Required();
  d.Field("priorityManager", &FieldAnimalLayer::priorityManager).Required();
  d.Field("conditionUpdater", &FieldAnimalLayer::conditionUpdater).Required();
  d.Field("playableData", &FieldAnimalLayer::playableData).Required();
  d.Field("prefabHolder", &FieldAnimalLayer::prefabHolder).Required();
}

HarvestItemThrower* FieldAnimalLayer::Thrower() const {
  return thrower.Get();
}

FieldCellDataMap& FieldAnimalLayer::DataMap() const {
  return mapInfo->FieldDataMap();
}
FieldGameObjectMap& FieldAnimalLayer::ObjMap() const {
  return mapInfo->FieldObjMap();
}

void FieldAnimalLayer::Initialize() {
  priorityManager->Initialize();
}

void FieldAnimalLayer::ClearAnimals() {
  for (const engine::Ref<FieldAnimal>& ref : animalList) {
    // An object already on its way out is skipped, so it is not destroyed a second time.
    if (FieldAnimal* animal = ref.Get(); animal && !animal->Object().IsDestroying())
      engine::World::Get().Destroy(animal->Object());
  }
  animalList.clear();
}

void FieldAnimalLayer::SetUp(GameData& data, StageMapInfo& info, const PlayerList* players) {
  gameData = &data;
  mapInfo = &info;
  playerList = players;
  // CreateField only appends to the list, so the animals of the last play have to go first.
  ClearAnimals();
  disposables.Clear();
  conditionUpdater->SetUp(data, info);
  // Once per play: the first moment of Playing starts every animal.
  auto started = std::make_shared<bool>(false);
  // The flag is made anew by each SetUp and shared with the callback, so a return to Playing from
  // another mode does not restart the animals. The list is read when the mode changes, not here,
  // which is why animals added later by CreateField are started too.
  data.Mode().AsObservable().Subscribe(disposables, [this, started](GameMode mode) {
    if (mode != GameMode::Playing || *started) return;
    *started = true;
    for (const engine::Ref<FieldAnimal>& ref : animalList) {
      if (FieldAnimal* animal = ref.Get()) {
        animal->SetUpMovement();
        animal->SetState(State::Idle);
      }
    }
  });
}

// Merging a run of cells into one box gives the mesh builder fewer pieces than one box per cell.
// Rows are not merged: each strip is as deep as a cell is wide, so strips of neighbouring rows
// meet edge to edge as long as cells are square.
void FieldAnimalLayer::BuildNavMesh() {
  const StageData* stage = mapInfo->RawStageData();
  const FieldCellDataMap& map = DataMap();
  const float half = StageData::CellSize.x * 0.5f;
  std::vector<engine::WalkableBox> ground;
  // One strip of walkable ground for each run of locatable cells in a row.
  for (int y = 0; y < map.Column(); ++y) {
    for (int x = 0; x < map.Row();) {
      if (!map.IsLocatable({x, y})) {
        ++x;
        continue;
      }
      int end = x;
      // The bounds test comes first, so no cell past the end of the row is asked about.
      while (end + 1 < map.Row() && map.IsLocatable({end + 1, y}))
        ++end;
      const engine::Vec3 a = mapInfo->OffsetToPos({x, y}, 1), b = mapInfo->OffsetToPos({end, y}, 1);
      // Both positions are cell centres, so the width adds half a cell at either end: with cells 1
      // wide, a run from x 2 to x 4 has centres 2 apart and gives a box 3 wide. The box is 0.1
      // thick and centred 0.05 below the cells' height, which puts its top face at that height.
      ground.push_back({{(a.x + b.x) * 0.5f, a.y - 0.05f, a.z}, {b.x - a.x + 2 * half, 0.1f, 2 * half}});
      x = end + 1;
    }
  }
  if (ground.empty() || !engine::NavMesh::Build(ground, GroundSettings()))
    engine::Log::Error("animals: no navigation mesh for the stage '{}'", stage ? stage->stageName : "");
}

void FieldAnimalLayer::CreateField(bool) {
  const StageData* stage = mapInfo->RawStageData();
  // A stage that lists no animals gets no navigation mesh either.
  if (!stage || stage->animalMapData.empty()) return;
  // The mesh is laid before the agents are warped to their cells below.
  BuildNavMesh();
  for (const StageData::AnimalMapData& entry : stage->animalMapData) {
    const engine::ObjectTemplate* prefab = prefabHolder->GetPrefab(entry.animalData);
    if (!prefab) {
      engine::Log::Error("animals: no template for an animal of the stage '{}'", stage->stageName);
      continue;
    }
    engine::SceneObject& o = prefab->Instantiate(&Object());
    auto* animal = o.GetComponent<FieldAnimal>();
    if (!animal) {
      engine::Log::Error("animals: the template '{}' has no farm animal at its root", prefab->Path());
      // The instance already hangs under this layer's object, so skipping the entry is not enough:
      // it has to be destroyed.
      engine::World::Get().Destroy(o);
      continue;
    }
    const engine::Vec3 at = mapInfo->OffsetToPos(entry.offset, 1);
    o.SetPosition(at);
    animal->AnimalMover().Agent().Warp(at);
    animalList.emplace_back(animal);
  }
  // A second pass, so that every animal exists before the first is set up. Priorities follow last
  // because they are numbered over the finished list.
  for (const engine::Ref<FieldAnimal>& ref : animalList) {
    if (FieldAnimal* animal = ref.Get()) {
      animal->SetUp(*gameData, *mapInfo, *conditionUpdater);
      animal->SetPlayerList(playerList);
    }
  }
  priorityManager->SetUp(animalList);
}

// Compares squares on the ground plane, so height plays no part and the edge of the reach counts
// as inside. With the fallback reach of 1, distances of 0.5 and 0.8 along the axes give 0.89 and
// pass, while 0.8 and 0.8 give 1.28 and fail.
bool FieldAnimalLayer::IsHarvestableDistance(const FieldAnimal& animal, engine::Vec2i offset) const {
  const engine::Vec3 p = mapInfo->OffsetToPos(offset, 1);
  const engine::Vec3 a = animal.Object().Position();
  const float dx = p.x - a.x, dz = p.z - a.z;
  const float reach = playableData ? playableData->AnimalHarvestableDistance() : 1;
  return dx * dx + dz * dz <= reach * reach;
}

bool FieldAnimalLayer::IsHarvestable(engine::Vec2i offset) {
  if (!mapInfo) return false;
  return std::any_of(animalList.begin(), animalList.end(), [&](const engine::Ref<FieldAnimal>& ref) {
    const FieldAnimal* animal = ref.Get();
    return animal && animal->IsHarvestable() && IsHarvestableDistance(*animal, offset);
  });
}

// Serves one animal per call: the first in list order that is ready and within reach, not the
// nearest. The tests match those of IsHarvestable; when no animal passes, no sound is played.
void FieldAnimalLayer::Harvest(engine::Vec2i offset, int playerID) {
  if (!mapInfo || !thrower) return;
  for (const engine::Ref<FieldAnimal>& ref : animalList) {
    FieldAnimal* animal = ref.Get();
    if (!animal || !animal->IsHarvestable() || !IsHarvestableDistance(*animal, offset)) continue;
    animal->Harvest(*thrower, playerID);
    StageRecorder::Current().PlayOneShotSE(harvestSE.c_str());
    return;
  }
}

bool FieldAnimalLayer::IsAnimalOnCells(const FieldAnimal& animal, FieldCellSpan cells, engine::Vec2i offsetSub) const {
  const engine::Vec2i under = mapInfo->PosToOffset(animal.Object().Position());
  return std::any_of(cells.begin(), cells.end(),
                     [&](const FieldCellPtr& cell) { return cell && cell->Offset() + offsetSub == under; });
}

// The carried cells keep the offsets they were picked up at, so each is shifted by the way from
// the picked-up cell to the new place. Picked up at (2,3) and put down at (5,3), the shift is
// (3,0), and a bound cell at (2,4) is tested at (5,4). An animal in any state blocks the cell
// under it.
bool FieldAnimalLayer::CanPutDown(const PickUpCellData& pickUpData, engine::Vec2i putDownOffset) const {
  if (!mapInfo || !pickUpData.PickUpCell) return true;
  const engine::Vec2i d = putDownOffset - pickUpData.PickUpCell->Offset();
  for (const engine::Ref<FieldAnimal>& ref : animalList) {
    const FieldAnimal* animal = ref.Get();
    if (!animal) continue;
    for (const PickUpBindData& bind : pickUpData.BindData) {
      if (bind.CellData && IsAnimalOnCells(*animal, bind.CellData->BindCells(), d)) return false;
    }
  }
  return true;
}

// The list is filled only after BuildNavMesh has been called, so a layer that made no animals
// leaves the mesh alone.
void FieldAnimalLayer::OnDestroy() {
  disposables.Clear();
  // The mesh is the field's; it goes with the stage.
  if (!animalList.empty()) engine::NavMesh::Clear();
}

}  // namespace CorvatApp::Harvest
