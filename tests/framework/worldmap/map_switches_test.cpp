/*
 * Builds both components by hand on objects of the engine fixture, without loading a map. The
 * grading test wires three volumes into one switcher and goes through the fields in turn, so each
 * call also has to undo the one before. The timeline test hands the starter two inactive players
 * that share a clip, starts one by name and lets time run past the clip's end. The switcher's
 * result is checked right after the call, while the starter's end shows only after frames have
 * passed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/timeline.h"
#include "engine/anim/timeline_player.h"
#include "engine/render/color_grading_volume.h"
#include "framework/worldmap/map_cameras.h"
#include "framework/worldmap/map_rules.h"
#include "framework/worldmap/map_seed_effect.h"
#include "support/engine_fixture.h"

// The map's two small switches: the colour grading of the field the camera
// is over, and the timelines that play one event each.

namespace {
using namespace CorvatApp::Harvest;
using engine::SceneObject;

struct MapSwitchesTest : testing_support::EngineTest {};

TEST_F(MapSwitchesTest, OnlyTheFieldsOwnGradingIsOn) {
  auto& o = SceneObject::Create("Switcher");
  auto& switcher = o.AddComponent<MapPostProcessingSwitcher>();
  auto& ground = SceneObject::Create("Ground").AddComponent<engine::ColorGradingVolume>();
  auto& sky = SceneObject::Create("Sky").AddComponent<engine::ColorGradingVolume>();
  auto& underground = SceneObject::Create("Underground").AddComponent<engine::ColorGradingVolume>();
  switcher.groundPostProcessing = &ground;
  switcher.skyPostProcessing = &sky;
  switcher.undergroundPostProcessing = &underground;
  const struct {
    MapFieldType field;
    bool ground, sky, underground;
  } cases[] = {
      {MapFieldType::Sky, false, true, false},
      {MapFieldType::Underground, false, false, true},
      {MapFieldType::Ground, true, false, false},
  };
  for (const auto& c : cases) {
    switcher.SwitchPostProcessVolume(c.field);
    EXPECT_EQ(ground.Enabled(), c.ground);
    EXPECT_EQ(sky.Enabled(), c.sky);
    EXPECT_EQ(underground.Enabled(), c.underground);
  }
  // A missing volume leaves the others as the switch sets them.
  switcher.skyPostProcessing = nullptr;
  // The loop ended on Ground, so the ground volume is still on here and has to go off although
  // there is no sky volume to replace it.
  switcher.SwitchPostProcessVolume(MapFieldType::Sky);
  EXPECT_FALSE(ground.Enabled());
  EXPECT_FALSE(underground.Enabled());
}

TEST_F(MapSwitchesTest, AnEventsTimelineShowsWhilePlayingAndHidesOnceStopped) {
  engine::anim::Timeline clip;
  // The waits below add up to 0.3 and then 0.7 seconds, one inside this length and one beyond it.
  clip.SetDuration(0.5f);
  auto& starter = SceneObject::Create("Starter").AddComponent<MapTimelineEventStarter>();
  auto& first = SceneObject::Create("Arrival").AddComponent<engine::anim::TimelinePlayer>();
  auto& second = SceneObject::Create("Departure").AddComponent<engine::anim::TimelinePlayer>();
  for (engine::anim::TimelinePlayer* d : {&first, &second}) {
    d->SetTimeline(&clip);
    // Starting inactive makes sure that a player seen active later was switched on by Play.
    d->Object().SetActive(false);
    starter.directors.emplace_back(d);
  }
  // The name looked up is that of the player's scene object.
  EXPECT_EQ(starter.Find("Departure"), &second);
  EXPECT_EQ(starter.Find("Nowhere"), nullptr);

  // An unknown name starts nothing and leaves the starter idle.
  starter.Play("Nowhere");
  EXPECT_FALSE(starter.IsRunning());
  starter.Play("Departure");
  EXPECT_TRUE(starter.IsRunning());
  EXPECT_TRUE(second.Object().ActiveSelf());
  EXPECT_FALSE(first.Object().ActiveSelf());
  Seconds(0.3f);
  EXPECT_TRUE(starter.IsRunning());
  Seconds(0.4f);
  EXPECT_FALSE(starter.IsRunning());
  EXPECT_FALSE(second.Object().ActiveSelf());
}

}  // namespace
