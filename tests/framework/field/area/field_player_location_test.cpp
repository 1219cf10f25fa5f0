// Players' start positions from the stage or the scene's default points, and
// the fences fitted around the stage's grid.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "framework/field/area/field_player_location.h"
#include "framework/field/area/field_range_fitter.h"
#include "framework/field/data/stage_data.h"
#include "framework/stage/game_stage_holder.h"
#include "support/engine_fixture.h"

namespace {

using engine::Vec3;
using namespace CorvatApp::Harvest;

constexpr const char* kDefaultLine = "StageData not set playerPositions. Use default playerPositions instead.";

class FieldPlayerLocationTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    holderStage_ = &engine::SceneObject::Create("GameStageHolder").AddComponent<CorvatApp::GameStageHolder>();
    // Default points: player i of n at (n, 0, i).
    auto& holder = engine::SceneObject::Create("PlayerLocations").AddComponent<FieldPlayerLocationHolder>();
    for (int n = 1; n <= 4; ++n) {
      auto& location = engine::SceneObject::Create("Location", &holder.Object()).AddComponent<FieldPlayerLocation>();
      for (int i = 0; i < n; ++i) {
        engine::SceneObject& point = engine::SceneObject::Create("Point", &location.Object());
        point.SetPosition(Vec3(n, 0, i));
        location.points.emplace_back(&point);
      }
      holder.localtions.emplace_back(&location);
    }
    holder_ = &holder;
    listener_ = engine::Log::Listen([this](const engine::LogMessage& m) { lines_.push_back(m.text); });
  }
  int DefaultLines() const { return static_cast<int>(std::count(lines_.begin(), lines_.end(), kDefaultLine)); }
  static StageData WithPositions(std::vector<int> counts) {
    StageData s;
    for (int n : counts) {
      std::vector<Vec3> at;
      for (int i = 0; i < n; ++i)
        at.emplace_back(10 * n, 1, i);
      s.playerPositionData.emplace_back(n, at);
    }
    return s;
  }

  CorvatApp::GameStageHolder* holderStage_ = nullptr;
  FieldPlayerLocationHolder* holder_ = nullptr;
  std::vector<std::string> lines_;
  engine::Log::Listener listener_;
};

TEST_F(FieldPlayerLocationTest, StartPositionsComeFromTheStageOrTheScenesDefaultPoints) {
  struct Case {
    const char* label;
    std::vector<int> counts;  // player counts the stage lists positions for
    int playerCount, index;
    Vec3 want;
    bool defaults;
  };
  for (const Case& c : {
           Case{"all four listed", {1, 2, 3, 4}, 3, 2, {30, 1, 2}, false},
           Case{"the first of one", {1, 2, 3, 4}, 1, 0, {10, 1, 0}, false},
           Case{"only three listed", {1, 2, 3}, 3, 2, {3, 0, 2}, true},
           Case{"none listed", {}, 4, 3, {4, 0, 3}, true},
           Case{"four records without this count", {1, 1, 2, 4}, 3, 1, {3, 0, 1}, true},
       }) {
    StageData stage = WithPositions(c.counts);
    holderStage_->SetStage(&stage, 1, "", "");
    lines_.clear();
    EXPECT_EQ(holder_->GetPlayerSpawnPos(c.playerCount, c.index), c.want) << c.label;
    EXPECT_EQ(DefaultLines(), c.defaults ? 1 : 0) << c.label;
  }
  StageData full = WithPositions({1, 2, 3, 4});
  EXPECT_TRUE(FieldPlayerLocationHolder::IsExsistsPlayerPos(full));
  EXPECT_EQ(FieldPlayerLocationHolder::GetPlayerPositions(full, 5), nullptr);
  EXPECT_EQ(holder_->GetDefaultLocationData(2)->Count(), 2);
  EXPECT_EQ(holder_->GetDefaultLocationData(5), nullptr);
}

TEST_F(FieldPlayerLocationTest, APlayerNoPointCoversIsAnErrorNotACrash) {
  StageData none;
  holderStage_->SetStage(&none, 1, "", "");
  ExpectErrors(2);
  EXPECT_EQ(holder_->GetPlayerSpawnPos(2, 2), Vec3(0));
  EXPECT_EQ(holder_->GetPlayerSpawnPos(5, 0), Vec3(0));
}

TEST_F(FieldPlayerLocationTest, FencesStandJustOutsideTheGrid) {
  struct Case {
    engine::Vec3i position, size;
    float left, right, front, back;
  };
  for (Case c : {Case{{0, 0, 0}, {16, 12, 0}, -0.4f, 8.4f, -0.4f, 6.4f},
                 Case{{-8, -6, 0}, {16, 12, 0}, -4.4f, 4.4f, -3.4f, 3.4f},
                 Case{{-3, 2, 0}, {5, 3, 0}, -1.9f, 1.4f, 0.6f, 2.9f}}) {
    StageData stage;
    stage.position = c.position;
    stage.size = c.size;
    holderStage_->SetStage(&stage, 1, "", "");
    auto make = [](const char* name, Vec3 at) {
      engine::SceneObject& o = engine::SceneObject::Create(name);
      o.SetPosition(at);
      return &o;
    };
    engine::SceneObject& fitterObject = engine::SceneObject::Create("Fences");
    auto& fitter = fitterObject.AddComponent<FieldRangeFitter>();
    fitter.leftFence = make("Left", {1, 2, 3});
    fitter.rightFence = make("Right", {1, 2, 3});
    fitter.frontFence = make("Front", {1, 2, 3});
    fitter.backFence = make("Back", {1, 2, 3});
    Frames(1);  // it fits itself to the current stage when it starts
    EXPECT_EQ(fitter.leftFence->Position(), Vec3(c.left, 2, 3));
    EXPECT_EQ(fitter.rightFence->Position(), Vec3(c.right, 2, 3));
    EXPECT_EQ(fitter.frontFence->Position(), Vec3(1, 2, c.front));
    EXPECT_EQ(fitter.backFence->Position(), Vec3(1, 2, c.back));
  }
}

}  // namespace
