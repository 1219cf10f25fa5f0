#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/register_types.h"
#include "engine/content/database.h"
#include "engine/platform/display.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "support/shipped_look_fixture.h"

// The shipped characters, animals and Sproutlings, each built and drawn from
// the compiled content. With SPROUT_MODEL_PICTURES naming a folder, each one
// is also written there as a picture from the front and from the side.

namespace {
using namespace engine;

constexpr int kSize = 360;
const Color kBackground{0.55f, 0.78f, 0.42f, 1};

struct Expected {
  const char* model;
  std::vector<const char*> joints;  // what the motions move
  std::vector<const char*> faces;   // the pictures its face changes between
  bool held = false;                // a thing held in a hand: no face, no shadow, not on the ground
  bool scenery = false;             // a thing standing on the field: no face
};

const std::vector<const char*> kSproutlingJoints{"Body", "Head", "Leaves", "ArmL", "ArmR", "FootL", "FootR"};
const std::vector<const char*> kSproutlingFaces{
    "Art/Faces/Sproutlings/Sproutling_Neutral",   "Art/Faces/Sproutlings/Sproutling_Happy",
    "Art/Faces/Sproutlings/Sproutling_Surprised", "Art/Faces/Sproutlings/Sproutling_Cheer",
    "Art/Faces/Sproutlings/Sproutling_Sleepy",    "Art/Faces/Sproutlings/Sproutling_Sad"};
const std::vector<const char*> kQuadrupedJoints{"Body",  "Neck",  "Head",  "EarL",  "EarR",
                                                "LegFL", "LegFR", "LegBL", "LegBR", "Tail"};
const std::vector<const char*> kAnimalFaces{"Art/Faces/Animals/Animal_Normal", "Art/Faces/Animals/Animal_Eat",
                                            "Art/Faces/Animals/Animal_Happy", "Art/Faces/Animals/Animal_Sleep",
                                            "Art/Faces/Animals/Animal_Dizzy"};
const std::vector<const char*> kCharacterJoints{"MeshRoot", "Hips",  "Spine", "Head", "HeadTop", "ArmL",
                                                "ArmR",     "HandL", "HandR", "LegL", "LegR"};
std::vector<const char*> CharacterFaces(const char* character) {
  static std::map<std::string, std::vector<std::string>> names;
  auto& n = names[character];
  if (n.empty())
    for (const char* face : {"Default", "Entry", "Stun"})
      n.push_back(std::string("Art/Faces/Characters/") + character + "_" + face);
  std::vector<const char*> out;
  for (auto& s : n)
    out.push_back(s.c_str());
  return out;
}

const std::vector<Expected>& Shipped() {
  static const std::vector<Expected> all{
      {"Models/Sproutlings/Sproutling", kSproutlingJoints, kSproutlingFaces},
      {"Models/Sproutlings/Sproutling_TimePlus", kSproutlingJoints, kSproutlingFaces},
      {"Models/Sproutlings/Sproutling_PowerPlus", kSproutlingJoints, kSproutlingFaces},
      {"Models/Sproutlings/Sproutling_GoddessBless", kSproutlingJoints, kSproutlingFaces},
      {"Models/Animals/Cow", kQuadrupedJoints, kAnimalFaces},
      {"Models/Animals/Donkey", kQuadrupedJoints, kAnimalFaces},
      {"Models/Animals/Sheep", kQuadrupedJoints, kAnimalFaces},
      {"Models/Animals/Chicken", {"Body", "Neck", "Head", "WingL", "WingR", "LegL", "LegR", "Tail"}, kAnimalFaces},
      {"Models/Animals/Boar", kQuadrupedJoints, {"Art/Faces/Animals/Boar_Normal", "Art/Faces/Animals/Boar_Dizzy"}},
      {"Models/Characters/Human_Male", kCharacterJoints, CharacterFaces("Human_Male")},
      {"Models/Characters/Human_Female", kCharacterJoints, CharacterFaces("Human_Female")},
      {"Models/Characters/Daskelin_Male", kCharacterJoints, CharacterFaces("Daskelin_Male")},
      {"Models/Characters/Daskelin_Female", kCharacterJoints, CharacterFaces("Daskelin_Female")},
      {"Models/Props/FishingRod", {"Grip", "Tip", "Line", "Float"}, {}, true},
      {"Models/Props/FishingRod_Catch", {"Grip", "Tip", "Line", "Fish"}, {}, true},
      {"Models/Props/Fence", {"Root"}, {}, false, true},
      // The order board's carriers, after the rest so that the lineups keep their places.
      {"Models/Sproutlings/Sproutling_Clover", kSproutlingJoints, kSproutlingFaces},
      {"Models/Sproutlings/Sproutling_Blossom", kSproutlingJoints, kSproutlingFaces},
      {"Models/Sproutlings/Sproutling_Sprig", kSproutlingJoints, kSproutlingFaces},
  };
  return all;
}

class ModelsLook : public testing_support::ShippedLookTest {
 protected:
  ModelsLook() : ShippedLookTest("models", kSize, kSize) {}

  // The box round every shape of the subtree, from each shape's unit cube
  // (a capsule reaches half its length up and down, a face is flat).
  static void Bounds(const SceneObject& root, Vec3& lo, Vec3& hi) {
    lo = Vec3(1e9f);
    hi = Vec3(-1e9f);
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>()) {
      float h = r->Shape().shape == PrimitiveShape::Capsule ? std::max(r->Shape().length, 1.0f) * 0.5f : 0.5f;
      float d = r->Shape().shape == PrimitiveShape::Face ? 0 : 0.5f;  // a face is flat
      const Mat4& m = r->Object().LocalToWorld();
      for (int c = 0; c < 8; ++c) {
        Vec4 p = m * Vec4(c & 1 ? 0.5f : -0.5f, c & 2 ? h : -h, c & 4 ? d : -d, 1);
        lo = glm::min(lo, Vec3(p));
        hi = glm::max(hi, Vec3(p));
      }
    }
  }

  // Looks at the box from `direction` (towards the camera) so that it fills the view.
  void Aim(Camera& cam, Vec3 lo, Vec3 hi, Vec3 direction) {
    Vec3 centre = (lo + hi) * 0.5f;
    float radius = glm::length(hi - lo) * 0.5f;
    float distance = radius / std::tan(glm::radians(cam.fieldOfView * 0.5f)) * 1.05f;
    Vec3 d = glm::normalize(direction);
    cam.Object().SetPosition(centre + d * distance);
    Vec3 look = -d;
    float yaw = glm::degrees(std::atan2(look.x, look.z));
    float pitch = glm::degrees(std::asin(-look.y));
    cam.Object().SetLocalEuler({pitch, yaw, 0});
  }

  // Pixels that are not the background.
  int Drawn(const std::vector<std::uint8_t>& px) {
    int n = 0;
    auto bg = [](float c) { return static_cast<int>(std::lround(c * 255)); };
    for (std::size_t i = 0; i < px.size(); i += 4) {
      if (std::abs(px[i] - bg(kBackground.r)) + std::abs(px[i + 1] - bg(kBackground.g)) +
              std::abs(px[i + 2] - bg(kBackground.b)) >
          24)
        ++n;
    }
    return n;
  }
};

TEST_F(ModelsLook, EveryShippedModelBuildsItsJointsAndDraws) {
  const char* pictures = std::getenv("SPROUT_MODEL_PICTURES");
  std::set<std::string> listed;
  for (const Expected& e : Shipped())
    listed.insert(e.model);
  // Nothing ships under Models/ without being checked here.
  for (const std::string& path : db_->AssetPaths("Model"))
    if (path.rfind("Models/", 0) == 0 &&
        path.rfind("Models/Map/", 0) != 0) {  // the map's scenery has a check of its own
      EXPECT_TRUE(listed.count(path)) << path << " is not checked";
    }

  auto& camObject = SceneObject::Create("Camera");
  auto& cam = camObject.AddComponent<Camera>();
  cam.fieldOfView = 30;
  cam.nearClip = 0.05f;
  cam.backgroundColor = kBackground;

  for (const Expected& e : Shipped()) {
    SCOPED_TRACE(e.model);
    const Model* model = db_->Load<Model>(e.model);
    if (!model) {
      ADD_FAILURE() << "not shipped";
      continue;
    }
    for (const char* face : e.faces)
      EXPECT_NE(db_->Load<Sprite>(face), nullptr) << face;

    auto& root = SceneObject::Create(e.model);
    auto& view = root.AddComponent<ModelView>();
    view.SetModel(model);
    Frames(1);
    for (const char* joint : e.joints)
      EXPECT_NE(view.Joint(joint), nullptr) << joint;
    for (const ModelJoint& j : model->joints) {
      SceneObject* o = view.Joint(j.name);
      ASSERT_NE(o, nullptr) << j.name;
      if (!j.parent.empty()) {
        EXPECT_EQ(o->Parent(), view.Joint(j.parent)) << j.name;
      }
    }
    int faces = 0;
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>())
      if (r->Shape().shape == PrimitiveShape::Face) {
        ++faces;
        EXPECT_NE(r->GetSprite(), nullptr);
      }
    Vec3 lo, hi;
    Bounds(root, lo, hi);
    if (!e.held) {
      if (!e.scenery) {
        EXPECT_GE(faces, 1) << "a model has a face";
      }
      EXPECT_NE(root.GetComponent<BlobShadow>(), nullptr) << "it stands on a soft shadow";
      EXPECT_NEAR(lo.y, 0, 0.08f) << "it stands on the ground";
    }
    struct Shot {
      const char* name;
      Vec3 direction;
    };
    for (Shot shot : {Shot{"front", {-0.4f, 0.45f, -1}}, Shot{"side", {-1, 0.3f, -0.12f}}}) {
      Aim(cam, lo, hi, shot.direction);
      Frames(1);
      display_->GetRenderer().Render();
      std::vector<std::uint8_t> px;
      ASSERT_TRUE(display_->GetRenderer().ReadPixels(px));
      // A thin thing held in the hand fills less of its box than a body does.
      EXPECT_GT(Drawn(px), kSize * kSize / (e.held ? 60 : 12)) << shot.name << ": the model fills its picture";
      if (pictures) {
        std::string name = e.model;
        name = name.substr(name.rfind('/') + 1);
        WritePng(std::string(pictures) + "/" + name + "_" + shot.name + ".png", kSize, kSize, px);
      }
    }
    // Each expression swaps the face picture, and the drawn face changes with it.
    std::vector<MeshRenderer*> faceRenderers;
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>())
      if (r->Shape().shape == PrimitiveShape::Face) faceRenderers.push_back(r);
    Aim(cam, lo, hi, {0, 0.35f, -1});
    std::vector<std::vector<std::uint8_t>> drawn;
    for (const char* face : e.faces) {
      const Sprite* sprite = db_->Load<Sprite>(face);
      if (!sprite) continue;
      for (MeshRenderer* r : faceRenderers)
        r->SetSprite(sprite);
      Frames(1);
      display_->GetRenderer().Render();
      std::vector<std::uint8_t> px;
      ASSERT_TRUE(display_->GetRenderer().ReadPixels(px));
      for (const auto& other : drawn)
        EXPECT_NE(px, other) << face << " looks like an earlier face";
      drawn.push_back(px);
      if (pictures) {
        std::string name = std::string(face).substr(std::string(face).rfind('/') + 1);
        std::string model = std::string(e.model).substr(std::string(e.model).rfind('/') + 1);
        WritePng(std::string(pictures) + "/" + model + "_face_" + name + ".png", kSize, kSize, px);
      }
    }
    Destroy(root);
    Frames(1);
  }
  if (!pictures) return;

  // All of them side by side at their own size, seen as a stage shows them.
  float x = 0;
  for (const Expected& e : Shipped()) {
    if (const Model* model = db_->Load<Model>(e.model)) {
      auto& o = SceneObject::Create(e.model);
      o.SetPosition({x, 0, 0});
      o.AddComponent<ModelView>().SetModel(model);
    }
    x += 0.85f;
  }
  Frames(1);
  // The Sproutlings, the farm animals, then the boar with the characters.
  const float centres[] = {1.275f, 4.675f, 8.5f};
  for (int part = 0; part < 3; ++part) {
    float back = part == 2 ? 1.45f : 1.2f;
    cam.Object().SetPosition({centres[part], 0.3f + 3.3f * back, -4.6f * back});
    cam.Object().SetLocalEuler({35, 0, 0});
    Frames(1);
    display_->GetRenderer().Render();
    std::vector<std::uint8_t> px;
    ASSERT_TRUE(display_->GetRenderer().ReadPixels(px));
    WritePng(std::string(pictures) + "/lineup_" + std::to_string(part) + ".png", kSize, kSize, px);
  }
}

// Eating bows the neck and the head: the mouth must reach the grass before
// the neck turns a right angle, and not sink into it. Legs swing from their
// hips, so a stride keeps every foot by the ground.
TEST_F(ModelsLook, AnimalsGrazeAndStrideFromTheirJoints) {
  const char* pictures = std::getenv("SPROUT_MODEL_PICTURES");
  auto& cam = SceneObject::Create("Camera").AddComponent<Camera>();
  cam.fieldOfView = 30;
  cam.nearClip = 0.05f;
  cam.backgroundColor = kBackground;
  for (const char* path : {"Models/Animals/Cow", "Models/Animals/Donkey", "Models/Animals/Sheep",
                           "Models/Animals/Chicken", "Models/Animals/Boar"}) {
    SCOPED_TRACE(path);
    const Model* model = db_->Load<Model>(path);
    ASSERT_NE(model, nullptr);
    auto& root = SceneObject::Create(path);
    auto& view = root.AddComponent<ModelView>();
    view.SetModel(model);
    Frames(1);
    SceneObject* neck = view.Joint("Neck");
    SceneObject* head = view.Joint("Head");
    ASSERT_TRUE(neck && head);
    // Bow the neck step by step, the head following at half the angle.
    Quat neckRest = neck->LocalRotation(), headRest = head->LocalRotation();
    Vec3 lo, hi;
    float bow = 0;
    for (bow = 5; bow <= 90; bow += 5) {
      neck->SetLocalRotation(neckRest * EulerToQuat({-bow, 0, 0}));
      head->SetLocalRotation(headRest * EulerToQuat({-bow / 2, 0, 0}));
      Bounds(*head, lo, hi);
      if (lo.y < 0.1f) break;
    }
    EXPECT_LT(bow, 90) << "the lowered head reaches the grass";
    EXPECT_GT(lo.y, -0.03f) << "without sinking into it";
    for (const char* leg : {"LegFL", "LegBR", "LegL"})
      if (SceneObject* o = view.Joint(leg)) o->SetLocalEuler({30, 0, 0});
    for (const char* leg : {"LegFR", "LegBL", "LegR"})
      if (SceneObject* o = view.Joint(leg)) o->SetLocalEuler({-30, 0, 0});
    for (const char* leg : {"LegFL", "LegFR", "LegBL", "LegBR", "LegL", "LegR"}) {
      SceneObject* o = view.Joint(leg);
      if (!o) continue;
      Bounds(*o, lo, hi);
      EXPECT_NEAR(lo.y, 0.03f, 0.06f) << leg << " keeps its foot by the ground in a stride";
    }
    Bounds(root, lo, hi);
    if (pictures) {
      Aim(cam, lo, hi, {-1, 0.3f, -0.35f});
      Frames(1);
      display_->GetRenderer().Render();
      std::vector<std::uint8_t> px;
      ASSERT_TRUE(display_->GetRenderer().ReadPixels(px));
      std::string name = std::string(path).substr(std::string(path).rfind('/') + 1);
      WritePng(std::string(pictures) + "/" + name + "_grazing.png", kSize, kSize, px);
    }
    Destroy(root);
    Frames(1);
  }
}

}  // namespace
