// A pad player's playable flags and stun, apart from any stage: the combined
// flag on every change, what each hazard does, a stun that another hit
// neither restarts nor lengthens, and the appeal pop-up starting over.

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/scene_object.h"
#include "framework/players/pad/player_gimmick_affecter.h"
#include "framework/players/pad/player_state.h"
#include "framework/players/pad/player_views.h"
#include "framework/stage/tuning/game_data_time_data.h"
#include "support/engine_fixture.h"

namespace {

using namespace CorvatApp::Harvest;
using GimmickType = GameDataGimmickDataBase::GimmickType;

// Reports Stun as its effect whatever type it is given, even for Snowflake and None. When a test
// sees no stun for those two, the decision was therefore made from GimmickType, not from the
// effect.
struct Hazard : IGimmickAffecter {
  using Type = GameDataGimmickDataBase::GimmickType;
  Type type;
  explicit Hazard(Type t) : type(t) {}
  Type GimmickType() const override { return type; }
  GimmickEffectType EffectType() const override { return GimmickEffectType::Stun; }
};

// The four setter calls tell false four times and the closing SetUp tells false and then true,
// which makes the six entries. Equal values in a row are published again, not swallowed, and
// subscribing by itself adds none.
TEST(PlayerStateTest, EveryFlagChangePublishesTheCombinedFlag) {
  PlayerState state;
  std::vector<bool> told;
  auto sub = state.IsPlayableAsObservable().Subscribe([&](bool b) { told.push_back(b); });
  state.SetIsOnNonPlayableAnim(true);
  state.SetIsOnPlayable(true);  // still in the animation: not playable
  state.SetIsOnPlayable(false);
  state.SetIsOnNonPlayableAnim(false);  // stunned still
  state.SetUp();
  // The set-up lets the animation go before the stun, so it tells false once more.
  EXPECT_EQ(told, (std::vector<bool>{false, false, false, false, false, true}));
  EXPECT_TRUE(state.IsPlayable());
  EXPECT_EQ(state.CurrentState().Value(), PlayerState::State::None);
}

class PlayerStunTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The waits in the tests are chosen around these three seconds: 2.9 is just short of the end,
    // while 2.9 + 0.2 and 2 + 1.1 are both 3.1, just past it.
    tuning_.playerStunDuration = 3;
    engine::SceneObject& model = World().CreateObject("Model", nullptr);
    affecter_ = &model.AddComponent<PlayerGimmickAffecter>();
    // Must point at the tuning before a hazard is applied, since the stun's length comes from
    // there. The tuning is a fixture member, so the pointer holds for the whole test.
    affecter_->playableData = &tuning_;
    affecter_->SetUp(state_);
  }
  GameDataPlayableData tuning_;
  PlayerState state_;
  PlayerGimmickAffecter* affecter_ = nullptr;
};

TEST_F(PlayerStunTest, BoarsCoconutsAndLavaStunForTheTuningsTimeAndSnowflakesDoNothing) {
  const struct {
    GimmickType type;
    bool stuns;
  } cases[] = {{GimmickType::Boar, true},
               {GimmickType::Coconut, true},
               {GimmickType::Lava, true},
               {GimmickType::Snowflake, false},
               {GimmickType::None, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // One affecter and one state serve all five cases, so both are set up again before each hit;
    // otherwise a case could inherit the stun or timer of the one before.
    affecter_->SetUp(state_);
    state_.SetUp();
    affecter_->ApplyGimmick(Hazard(c.type), {0, 0, 1});
    EXPECT_EQ(state_.IsStunned(), c.stuns);
    EXPECT_EQ(state_.IsPlayable(), !c.stuns);
    Seconds(2.9f);
    EXPECT_EQ(state_.IsStunned(), c.stuns);
    Seconds(0.2f);
    EXPECT_FALSE(state_.IsStunned());
    EXPECT_TRUE(state_.IsPlayable());
  }
}

TEST_F(PlayerStunTest, AHitDuringAStunNeitherRestartsNorLengthensIt) {
  std::vector<PlayerState::State> states;
  auto sub = state_.CurrentState().Changes().Subscribe([&](PlayerState::State s) { states.push_back(s); });
  affecter_->ApplyGimmick(Hazard(GimmickType::Boar), {0, 0, 1});
  Seconds(2);
  affecter_->ApplyGimmick(Hazard(GimmickType::Coconut), {0, 0, 1});
  Seconds(1.1f);
  EXPECT_FALSE(state_.IsStunned());
  // One Stun and one None: the second hit does not enter the state again. The list also shows that
  // Changes leaves out the value held when subscribing.
  EXPECT_EQ(states, (std::vector<PlayerState::State>{PlayerState::State::Stun, PlayerState::State::None}));
}

TEST_F(PlayerStunTest, ASetUpDropsThePendingStunTimer) {
  affecter_->ApplyGimmick(Hazard(GimmickType::Lava), {0, 0, 1});
  affecter_->SetUp(state_);
  // The state has to be cleared as well as the timer, because a hit on a player who is still
  // stunned is ignored and the next one would not count.
  state_.SetUp();
  EXPECT_FALSE(affecter_->IsStunPending());
  affecter_->ApplyGimmick(Hazard(GimmickType::Lava), {0, 0, 1});
  Seconds(2);
  // The first stun's timer would have ended this one by now.
  EXPECT_TRUE(state_.IsStunned());
}

TEST_F(PlayerStunTest, APressDuringThePopUpStartsItOverFromNothing) {
  engine::SceneObject& view = World().CreateObject("EmotionView", nullptr);
  engine::SceneObject& iconObject = World().CreateObject("Icon", &view);
  auto& icon = iconObject.AddComponent<PlayerEmotionIcon>();
  icon.SetUp();
  EXPECT_FALSE(iconObject.ActiveSelf());
  icon.Show();
  Seconds(0.6f);
  EXPECT_NEAR(iconObject.LocalScale().x, 1, 1e-3);
  // No time passes between this call and the checks below, so Show itself must put the scale back
  // to 0 while leaving the icon active.
  icon.Show();
  EXPECT_EQ(iconObject.LocalScale().x, 0);
  EXPECT_TRUE(iconObject.ActiveSelf());
  // Counted from the second Show, so a whole pop-up has to finish within 1.6 seconds.
  Seconds(1.6f);
  EXPECT_FALSE(iconObject.ActiveSelf());
  EXPECT_FALSE(icon.IsShowing());
}

}  // namespace
