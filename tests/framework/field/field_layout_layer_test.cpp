// The object under the field follows the stage of each play.

#include <gtest/gtest.h>

#include "engine/content/database.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "framework/field/cells/field_layout_layer.h"
#include "framework/field/data/stage_data.h"
#include "support/shipped_content_fixture.h"

namespace {

using namespace CorvatApp;
using namespace CorvatApp::Harvest;

class FieldLayoutLayerTest : public testing_support::ShippedContentTest {};

TEST_F(FieldLayoutLayerTest, EachPlayReplacesTheObjectUnderTheField) {
  const auto* stage = db_->Load<StageData>("Stages/FarmField01");
  ASSERT_TRUE(stage && stage->layoutData);
  engine::SceneObject& o = World().CreateObject("FieldLayoutLayer", nullptr);
  o.SetPosition({5, 0, 0});
  auto& layer = o.AddComponent<FieldLayoutLayer>();

  layer.SetUp(*stage);
  engine::SceneObject* first = layer.layerObj.Get();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Name(), "FarmField01Base");
  EXPECT_EQ(first->Parent(), &o);
  EXPECT_TRUE(first->ActiveInHierarchy());

  layer.SetUp(*stage);
  ASSERT_TRUE(layer.layerObj.Get());
  EXPECT_NE(layer.layerObj.Get(), first);  // both still exist: removal waits for the frame's end
  Frames(1);
  EXPECT_EQ(o.ChildCount(), 1u);

  StageData bare;  // a stage without a layout leaves the layer empty
  layer.SetUp(bare);
  Frames(1);
  EXPECT_EQ(layer.layerObj.Get(), nullptr);
  EXPECT_EQ(o.ChildCount(), 0u);
}

}  // namespace
