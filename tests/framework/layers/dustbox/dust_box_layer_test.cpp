// The dust box: its area, the cage's open and close rule, the box's cage
// tweens, and a group thrown away: objects gone, cells booked with their own
// layer, nothing left on the grids.

#include <gtest/gtest.h>

#include "framework/layers/pickup/pick_up_cell_data.h"

#include "framework/field/objects/object_fixture.h"
#include "framework/field/respawn/field_game_object_reserver.h"
#include "framework/layers/dustbox/field_dust_box_layer.h"
#include "framework/layers/dustbox/pick_up_carrier.h"
#include "framework/players/player_list.h"
#include "framework/players/touch/touch_player.h"

namespace {

using namespace object_test;
using State = FieldDustBoxObject::State;
using Action = FieldDustBoxLayer::CageAction;

// A crop layer that only records what it was asked to book.
class BookingLayer : public FieldLayerBase, public IRespawnReserver {
 public:
  // Offsets in the order they were booked; the test compares them as a sequence.
  std::vector<engine::Vec2i> booked;
  void UpdateLayer(const PickUpCellData&, engine::Vec2i) override {}
  bool CanPickUp(const FieldCellData&) override { return true; }
  void CreateLayerData() override {}
  void CreateField(bool) override {}
  // Answering to Crop alone is what marks this layer as the owner of thrown-away tomatoes.
  bool IsTypeEqual(ItemType t) const override { return t == ItemType::Crop; }
  // With no reserver to offer, a booking can reach this layer only through ReserveRespawn.
  FieldGameObjectReserver* Reserver() override { return nullptr; }
  void ReserveRespawn(FieldCellSpan cells) override {
    for (const auto& c : cells)
      booked.push_back(c->Offset());
  }
};

// The main touch player as the cage sees it.
class Carrier : public TouchPlayer {
 public:
  // Tests set these two fields directly, and the overrides below report them as the player's
  // state.
  bool carrying = false;
  engine::Vec3 at{0};
  // Left empty, like SetUp, so the player runs without a stage or its shipped parts.
  void Initialize(Stage*, engine::SceneObject&, GameData&) override {}
  void SetUp() override {}
  bool IsOnPickUp() const override { return carrying; }
  engine::Vec3 TouchPlayerPosition() const override { return at; }
};

// Builds the box in code instead of from a template: a bare object with one child as its cage,
// which is all that the cage tweens need.
class DustBoxCreator : public DustBoxFieldCreator {
 public:
  void CreateObject(const FieldItemData* item, const RankBindCellData& block, bool) override {
    engine::SceneObject& o = engine::SceneObject::Create("DustBox", &Object());
    auto& box = o.AddComponent<FieldDustBoxObject>();
    box.cage = &engine::SceneObject::Create("Cage", &o);
    // The cage starts at its closed scale, the value the tests expect it to come back to.
    box.cage.Get()->SetLocalScale(box.defaultScale);
    o.SetPosition(MapInfo()->OffsetToPos(block.Offset(), 1));
    SetObjData(box, item, block, false);
  }
};

class DustBoxTest : public testing_support::EngineTest {
 protected:
  // Must stay declared above the two items, since their initialisers call it and members are
  // initialised in declaration order.
  field_test::ItemBook items;
  const FieldItemData* box = items.Plain(ItemType::DustBox);
  const FieldItemData* tomato = items.Crop(items.CropKind(CropType::Crop_01), 1);

  // A 7 x 5 field with the box at (3, 2).
  struct Rig {
    std::unique_ptr<DrawnField> field;
    FieldDustBoxLayer* layer = nullptr;
    BookingLayer* crops = nullptr;
    Carrier* player = nullptr;
    PlayerList players;
  };
  // Builds a fresh field, layers and player for each test. The rig lives on the heap and is handed
  // over by pointer because the layer is given the address of its player list, which therefore
  // must not move.
  std::unique_ptr<Rig> Make() {
    auto rig = std::make_unique<Rig>();
    rig->field =
        std::make_unique<DrawnField>(std::vector<std::string>{".......", ".......", ".......", ".......", "......."},
                                     std::map<char, const FieldItemData*>{});
    StageData& stage = rig->field->stage;
    // The box's cell is written in two orders: dustBoxOffset is x then y, while SetItem takes row
    // then column, so {3, 2} and (2, 3) name the same cell. Swapping one of them would set the two
    // apart.
    stage.dustBoxOffset = {3, 2};
    stage.mapData.Create(7, 5);
    stage.mapData.SetItem(2, 3, StageData::MapCellData{box});
    engine::SceneObject& host = engine::SceneObject::Create("Layers");
    rig->crops = &host.AddComponent<BookingLayer>();
    auto& creator = engine::SceneObject::Create("DustBoxLayer", &host).AddComponent<DustBoxCreator>();
    rig->layer = &creator.Object().AddComponent<FieldDustBoxLayer>();
    rig->layer->dustboxCreator = &creator;
    rig->player = &engine::SceneObject::Create("Player").AddComponent<Carrier>();
    rig->players.Add(*rig->player);
    // The dust box layer gets the list of all layers so that it can find the one to book a thrown
    // group with.
    std::vector<FieldLayerBase*> layers{rig->crops, rig->layer};
    rig->layer->Initialize();
    rig->layer->SetUp(rig->field->gameData, rig->field->mapInfo, layers, &rig->players);
    // From here the order matters: the layer data puts the box on the map, linking and ranking
    // then bind cells into blocks, and CreateField comes last because CreateObject is handed such
    // a block.
    rig->layer->CreateLayerData();
    rig->field->Map().UpdateLink();
    rig->field->Map().UpdateRank();
    rig->layer->CreateField(false);
    return rig;
  }
};

TEST_F(DustBoxTest, TheAreaIsTheThreeByThreeCellsAroundTheBox) {
  auto rig = Make();
  ASSERT_NE(rig->layer->DustBoxObj(), nullptr);
  // GetCell takes row then column, so this is the box at x = 3, y = 2.
  EXPECT_EQ(rig->field->Map().GetCell(2, 3)->ItemData(), box);
  EXPECT_FALSE(rig->layer->CanPickUp(*rig->field->Map().GetCell(2, 3)));
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) {
      // One cell to each side of (3, 2): x from 2 to 4 and y from 1 to 3, which makes 9 of the 35
      // cells.
      const bool inside = x >= 2 && x <= 4 && y >= 1 && y <= 3;
      EXPECT_EQ(rig->layer->IsDustBoxArea({x, y}), inside) << x << "," << y;
    }
  }
}

TEST_F(DustBoxTest, TheCageOpensOnlyForACarriedGroupOverTheAreaAndNotOverTheHarvestArea) {
  struct Case {
    bool carrying, inArea, overHarvest;
    State state;
    Action action;
  };
  // The cage should be open when a group is carried over the area and not over the harvest area.
  // If so, Default and Contract give Expand, so a closing cage can turn back; if not, an open cage
  // gives Contract. Shake gives None either way.
  for (const Case& c : {
           Case{true, true, false, State::Default, Action::Expand},
           Case{true, true, false, State::Contract, Action::Expand},
           Case{true, true, false, State::Expand, Action::None},
           Case{true, true, false, State::Shake, Action::None},  // a shake plays out
           Case{true, true, true, State::Default, Action::None},
           Case{true, true, true, State::Expand, Action::Contract},
           Case{false, true, false, State::Expand, Action::Contract},
           Case{true, false, false, State::Expand, Action::Contract},
           Case{true, false, false, State::Shake, Action::None},
           Case{false, false, false, State::Default, Action::None},
       }) {
    EXPECT_EQ(FieldDustBoxLayer::CageStep(c.carrying, c.inArea, c.overHarvest, c.state), c.action)
        << c.carrying << c.inArea << c.overHarvest << static_cast<int>(c.state);
  }
}

TEST_F(DustBoxTest, CarryingOverTheAreaWhilePlayingOpensTheCageAndLeavingClosesItInHalfASecond) {
  auto rig = Make();
  FieldDustBoxObject& obj = *rig->layer->DustBoxObj();
  rig->player->carrying = true;
  // Cell (4, 3) is the corner of the area, so it still counts as inside.
  rig->player->at = rig->field->mapInfo.OffsetToPos({4, 3}, 1);
  Frames(3);
  EXPECT_EQ(obj.CurrentState(), State::Default) << "nothing before Playing";
  rig->field->gameData.SetGameMode(GameMode::Playing);
  Frames(1);
  EXPECT_EQ(obj.CurrentState(), State::Expand);
  // Longer than the half-second tween, so the cage has reached its full open scale.
  Seconds(0.6f);
  EXPECT_EQ(obj.cage.Get()->LocalScale(), obj.expandScale);

  // x = 6 lies past the area's last column, 4, while the player goes on carrying; only the
  // position closes the cage.
  rig->player->at = rig->field->mapInfo.OffsetToPos({6, 3}, 1);
  Frames(1);
  EXPECT_EQ(obj.CurrentState(), State::Contract);
  // Halfway through the tween the state must still be Contract. The next wait brings the total to
  // 0.55 seconds, just past its end.
  Seconds(0.25f);
  EXPECT_EQ(obj.CurrentState(), State::Contract);
  Seconds(0.3f);
  EXPECT_EQ(obj.CurrentState(), State::Default);
  EXPECT_EQ(obj.cage.Get()->LocalScale(), obj.defaultScale);

  // A pad player's cursor does the same.
  obj.OnCursorEnter();
  // No frame runs between these calls and checks, so the states come from the cursor calls
  // themselves and not from the layer's own update.
  EXPECT_EQ(obj.CurrentState(), State::Expand);
  obj.OnCursorExit();
  EXPECT_EQ(obj.CurrentState(), State::Contract);
}

TEST_F(DustBoxTest, AThrownAwayGroupLosesItsObjectsAndIsBookedWithItsOwnLayer) {
  auto rig = Make();
  // A carried pair of tomatoes: off the grids, its objects held only by the carried records.
  std::vector<FieldGameObjectDataPtr> carried;
  LinkedFieldCellData group;
  for (int x : {0, 1}) {
    // The cell takes x before y, unlike the map's GetCell, and is never put on the map, just as a
    // lifted group would be.
    auto cell = std::make_shared<FieldCellData>(tomato, 1, x, 0);
    group.Add(cell);
    auto& o = engine::SceneObject::Create("Tomato").AddComponent<FieldGameObject>();
    carried.push_back(std::make_shared<FieldGameObjectData>(&o, tomato, 1));
  }
  // Taken before the throw, so that the refs can show afterwards whether the objects were
  // destroyed.
  std::vector<engine::Ref<FieldGameObject>> objects{carried[0]->FieldObject(), carried[1]->FieldObject()};
  // Put down on the box: the put-down hands the carried group over to be thrown away.
  PickUpCellData pickUp;
  for (const FieldCellPtr& cell : group.Cells())
    pickUp.LinkedData.Add(cell);
  for (const FieldGameObjectDataPtr& record : carried)
    pickUp.BindData.emplace_back(nullptr, record);
  // The offset passed here, (0, 0), is outside the box's area, yet the group is thrown away all
  // the same.
  rig->layer->UpdateLayer(pickUp, {0, 0});
  Frames(1);
  for (auto& o : objects)
    EXPECT_FALSE(o);
  // Both cells are booked at the offsets they carried, one entry each and in group order.
  EXPECT_EQ(rig->crops->booked, (std::vector<engine::Vec2i>{{0, 0}, {1, 0}}));
  EXPECT_EQ(rig->layer->DustBoxObj()->CurrentState(), State::Shake);
  EXPECT_EQ(rig->field->Map().DebugGetCount(), 1) << "only the box is on the grid";
  // Lets the shake run out; the cage must then be back at its closed scale, ready for the next
  // group.
  Seconds(0.6f);
  EXPECT_EQ(rig->layer->DustBoxObj()->CurrentState(), State::Default);
  EXPECT_EQ(rig->layer->DustBoxObj()->cage.Get()->LocalScale(), rig->layer->DustBoxObj()->defaultScale);
}

}  // namespace

#include "app/register_types.h"
#include "engine/anim/animation.h"
#include "engine/content/database.h"
#include "framework/asset_bundle_manager.h"
#include "framework/stage/helpers/sproutling_animation.h"
#include "support/content_dir.h"

namespace {

// A suite of its own because it loads the shipped template, keeper and clips, where the rig above
// builds a bare box by hand.
class ShippedDustBoxTest : public testing_support::EngineTest {};

TEST_F(ShippedDustBoxTest, TheShippedBoxsKeeperIdlesOnItsOwnThenThrowsAwayAndTheCageSprings) {
  // Component types have to be registered before the template is instantiated, or its components
  // could not be created by name.
  app::RegisterTypes();
  auto* db = &engine_->AddSystem(std::make_unique<engine::ContentDatabase>(testing_support::ContentDir()));
  CorvatApp::AssetBundleManager::SetAssetBundleDirectoryPath(db->BundleDirectory() + "/");
  auto* obj = db->LoadTemplate("Game/Items/Objects/DustBox")->Instantiate().GetComponent<FieldDustBoxObject>();
  ASSERT_NE(obj, nullptr);
  // The keeper is checked after one frame, with no call made on the box, so the idle clip must
  // have started by itself.
  Frames(1);
  SproutlingAnimation* keeper = obj->sproutlingAnimator.Get();
  ASSERT_TRUE(keeper && keeper->IsInitialized());
  engine::anim::Animation* animation = keeper->animationChanger.Get()->SimpleAnim();
  EXPECT_TRUE(animation->IsPlaying(FieldDustBoxObject::DustboxIdle)) << "the keeper idles before any throw";
  // Looks the throw clip up first, so a clip missing from the content shows here and not just as a
  // failed IsPlaying below.
  EXPECT_NO_THROW(keeper->GetClipData(FieldDustBoxObject::DustboxThrowAray));
  obj->OnThrowAway();
  EXPECT_EQ(obj->CurrentState(), State::Shake);
  EXPECT_TRUE(animation->IsPlaying(FieldDustBoxObject::DustboxThrowAray));
  // Time enough for the shake to end and the cage to settle at exactly its default scale.
  Seconds(1.0f);
  EXPECT_EQ(obj->CurrentState(), State::Default);
  EXPECT_EQ(obj->cage.Get()->LocalScale(), obj->defaultScale);
}

}  // namespace
