// A timeline's control clip changes a shipped model's face: one picture when
// the clip starts, another when it stops, and an empty picture keeps the face.

#include "framework/sound/timeline_face_changer.h"

#include <gtest/gtest.h>

#include "app/register_types.h"
#include "engine/anim/timeline_player.h"
#include "engine/content/database.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/scene/scene_object.h"
#include "support/content_dir.h"
#include "support/engine_fixture.h"

namespace {

using namespace CorvatApp;
using engine::SceneObject;
using engine::anim::Timeline;
using engine::anim::TimelinePlayer;

// Connects the whole path from clip to picture. A director plays a control track bound to the
// FaceControl object, the component there hands its picture to the changer, and the changer alters
// what the face renderer draws. The control sits on an object of its own, apart from the model.
class TimelineFaceTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    app::RegisterTypes();
    db_ = &engine_->AddSystem(std::make_unique<engine::ContentDatabase>(testing_support::ContentDir()));
    happy_ = db_->Load<engine::Sprite>("Art/Faces/Sproutlings/Sproutling_Happy");
    sad_ = db_->Load<engine::Sprite>("Art/Faces/Sproutlings/Sproutling_Sad");
    ASSERT_TRUE(happy_ && sad_);
    // A Sproutling with a changer on its face.
    SceneObject& model = SceneObject::Create("Sproutling");
    model.AddComponent<engine::ModelView>().SetModel(db_->Load<engine::Model>("Models/Sproutlings/Sproutling"));
    // The face is found by its shape, not by its name. If several renderers had that shape the
    // last one would be taken, and if none has it the assertion below stops the setup.
    for (engine::MeshRenderer* r : model.GetComponentsInChildren<engine::MeshRenderer>()) {
      if (r->Shape().shape == engine::PrimitiveShape::Face) face_ = r;
    }
    ASSERT_NE(face_, nullptr);
    changer_ = &face_->Object().AddComponent<MeshTextureChanger>();
    changer_->meshRenderer = face_;
    control_ = &SceneObject::Create("FaceControl").AddComponent<TimelinePlayableChangeFace>();
    control_->textureChanger = changer_;
  }

  // The picture the renderer draws: its own block's, else the model's.
  const engine::Sprite* Shown() const {
    // The flag tells a block that sets no texture from one that sets a null texture, so the
    // model's sprite is used as a fallback in the first case alone.
    bool overridden = false;
    const engine::Sprite* s = face_->PropertyBlock().GetTexture(engine::ShaderProperty::MainTexture(), &overridden);
    return overridden ? s : face_->GetSprite();
  }

  void PlayClip(float start, float duration) {
    // Each director keeps reading its own timeline.
    Timeline& timeline = *timelines_.emplace_back(std::make_unique<Timeline>());
    auto& track = timeline.AddTrack("Face", engine::anim::TrackKind::Control);
    track.clips.push_back(engine::anim::TimelineClip::Span(start, duration));
    // The extra half second lets the director pass the clip's end while it is still running.
    // PlayClip(0.2, 0.5) gives a clip from 0.2 to 0.7 in a timeline of 1.2 seconds.
    timeline.SetDuration(start + duration + 0.5f);
    auto& director = SceneObject::Create("Director").AddComponent<TimelinePlayer>();
    director.SetTimeline(&timeline);
    // Bindings are looked up by track name, so this must match the name given to AddTrack.
    director.SetBinding("Face", &control_->Object());
    director.Play();
  }

  engine::ContentDatabase* db_ = nullptr;
  const engine::Sprite* happy_ = nullptr;
  const engine::Sprite* sad_ = nullptr;
  engine::MeshRenderer* face_ = nullptr;
  MeshTextureChanger* changer_ = nullptr;
  TimelinePlayableChangeFace* control_ = nullptr;
  // Directors hold plain pointers to these timelines. Owning each through a unique_ptr keeps its
  // address fixed when a later PlayClip makes the vector grow.
  std::vector<std::unique_ptr<Timeline>> timelines_;
};

TEST_F(TimelineFaceTest, TheClipShowsOneFaceWhileItRunsAndAnotherAfter) {
  const engine::Sprite* authored = Shown();
  ASSERT_NE(authored, nullptr);
  control_->inTexture = happy_;
  control_->outTexture = sad_;
  // With the clip from 0.2 to 0.7, the three checks fall at about 0.1, 0.4 and 0.9 seconds:
  // before, during and after it.
  PlayClip(0.2f, 0.5f);
  Seconds(0.1f);
  EXPECT_EQ(Shown(), authored);
  Seconds(0.3f);
  EXPECT_EQ(Shown(), happy_);
  Seconds(0.5f);
  EXPECT_EQ(Shown(), sad_);
}

TEST_F(TimelineFaceTest, AnEmptyPictureKeepsTheFaceThatShows) {
  const engine::Sprite* authored = Shown();
  control_->outTexture = sad_;
  PlayClip(0, 0.3f);
  Seconds(0.1f);
  EXPECT_EQ(Shown(), authored);  // no picture for the start
  Seconds(0.4f);
  EXPECT_EQ(Shown(), sad_);

  // The second half starts from the sad face, so the happy one can come from this clip's start
  // alone. The first director may still be running, but its clip has already ended.
  control_->inTexture = happy_;
  control_->outTexture = nullptr;
  PlayClip(0, 0.3f);
  Seconds(0.1f);
  EXPECT_EQ(Shown(), happy_);
  Seconds(0.4f);
  EXPECT_EQ(Shown(), happy_);  // no picture for the end
}

}  // namespace
