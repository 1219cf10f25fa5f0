#pragma once
// Field objects that record what is done to them, a factory and a creator
// over them, and a small stage drawn as rows of characters (top row first)
// in a map information, for the object grid, creator, ripple and respawn tests.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "framework/field/creators/field_creator_base.h"
#include "framework/field/data/stage_layout_data.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/field/field_fixture.h"
#include "framework/field/items/field_item_data.h"
#include "framework/field/objects/field_game_object.h"
#include "framework/stage/game_data.h"
#include "support/engine_fixture.h"

namespace object_test {

using namespace CorvatApp::Harvest;

// Shows edges and freeze states, and counts its destruction.
class ProbeObject : public FieldGameObject, public IEdgePanel, public IFreezableObj {
 public:
  int destroyed = 0;
  int shown = 0;
  std::vector<std::pair<engine::Vec2i, PanelEdge>> panels;
  std::vector<FreezeCondition::State> frosts;
  // What the object grid held at its anchor when the freeze state arrived.
  bool recordedAtFrost = false;
  const FieldGameObjectMap* grid = nullptr;
  engine::Vec2i anchor{0, 0};

  void DestroySelf() override {
    ++destroyed;
    FieldGameObject::DestroySelf();
  }
  void ShowAnimation() override { ++shown; }
  void SetPanel(engine::Vec2i offset, PanelEdge edge) override { panels.emplace_back(offset, edge); }
  FreezeCondition::State FreezeState() const override {
    return frosts.empty() ? FreezeCondition::State::Default : frosts.back();
  }
  void Frost(FreezeCondition::State state) override {
    frosts.push_back(state);
    recordedAtFrost = grid && grid->GetCell(anchor.y, anchor.x) != nullptr;
  }
  static void Describe(engine::Describer<ProbeObject>&) {}
};

// Breaks up its panels instead of going.
class PanelObject : public FieldGameObject, public IDestroyPanel {
 public:
  int broken = 0;
  void DestroyPanel() override { ++broken; }
  static void Describe(engine::Describer<PanelObject>&) {}
};

class ProbeFactory : public FieldGameObjectFactory {
 public:
  std::vector<engine::Ref<ProbeObject>> made;
  const FieldGameObjectMap* grid = nullptr;

  FieldGameObject* Create(const FieldItemData*, int rank) override {
    auto& o = engine::SceneObject::Create("Probe", &Object()).AddComponent<ProbeObject>();
    o.SetRank(rank);
    o.grid = grid;
    made.emplace_back(&o);
    return &o;
  }
  void Return(FieldGameObject& fieldObj) override { engine::World::Get().Destroy(fieldObj.Object()); }
  static void Describe(engine::Describer<ProbeFactory>&) {}
};

// Builds every item that is not empty, and remembers each object's block.
class ProbeCreator : public FieldCreatorFromFactory {
 public:
  std::vector<std::pair<engine::Vec2i, int>> created;  // anchor and rank, in creation order
  const FieldItemData* only = nullptr;                 // when set, the one item it builds

  bool IsCreatable(const FieldItemData* item) const override {
    return item && !item->IsEmpty() && (!only || item == only);
  }
  void SetUpObject(FieldGameObject& fieldObj) override {
    if (auto* p = dynamic_cast<ProbeObject*>(&fieldObj)) p->anchor = pendingAnchor_;
  }
  void CreateObject(const FieldItemData* item, const RankBindCellData& block, bool isAnimation) override {
    pendingAnchor_ = block.Offset();
    created.emplace_back(block.Offset(), block.Rank());
    FieldCreatorFromFactory::CreateObject(item, block, isAnimation);
  }
  static void Describe(engine::Describer<ProbeCreator>&) {}

 private:
  engine::Vec2i pendingAnchor_{0, 0};
};

// A stage whose layout allows every cell, its grids set up in a map information.
struct DrawnField {
  StageData stage;
  StageLayoutData layout;
  StageMapInfo mapInfo;
  GameData gameData;

  DrawnField(const std::vector<std::string>& rows, const std::map<char, const FieldItemData*>& legend) {
    const int height = static_cast<int>(rows.size());
    const int width = height ? static_cast<int>(rows[0].size()) : 0;
    stage = field_test::MakeStage(width, height);
    layout.size = {width, height, 0};
    layout.layoutData.Create(width, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x)
        layout.layoutData.SetItem(y, x, true);
    }
    stage.layoutData = &layout;
    mapInfo.SetUp({0, 0, 0}, stage);
    Draw(rows, legend);
  }
  // Puts the drawn items on the grid ('.' leaves a cell as it is; upper case is frozen) and relinks.
  void Draw(const std::vector<std::string>& rows, const std::map<char, const FieldItemData*>& legend) {
    const int height = static_cast<int>(rows.size());
    for (int row = 0; row < height; ++row) {
      const int y = height - 1 - row;
      for (int x = 0; x < static_cast<int>(rows[static_cast<std::size_t>(row)].size()); ++x) {
        char ch = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)];
        if (ch == '.') continue;
        const bool frozen = std::isupper(static_cast<unsigned char>(ch)) != 0;
        if (frozen) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        auto cell = std::make_shared<FieldCellData>(legend.at(ch), 1, x, y);
        if (frozen) cell->SetFreezeCondition(FreezeCondition::State::Frozen_Fully);
        Map().SetData(y, x, cell);
      }
    }
    Map().UpdateLink();
    Map().UpdateRank();
  }
  FieldCellDataMap& Map() { return mapInfo.FieldDataMap(); }
  FieldGameObjectMap& Objects() { return mapInfo.FieldObjMap(); }
  FieldGameObject* ObjectAt(int x, int y) {
    const auto& d = Objects().GetCell(y, x);
    return d ? d->FieldObject() : nullptr;
  }
};

// A creator on its own object, with a factory beside it, set up over a field.
struct CreatorRig {
  ProbeFactory* factory = nullptr;
  ProbeCreator* creator = nullptr;

  explicit CreatorRig(DrawnField& field) {
    engine::SceneObject& host = engine::SceneObject::Create("Crops");
    factory = &host.AddComponent<ProbeFactory>();
    factory->grid = &field.Objects();
    creator = &host.AddComponent<ProbeCreator>();
    creator->factory = factory;
    creator->Initialize();
    creator->SetUp(field.gameData, field.mapInfo);
  }
};

}  // namespace object_test
