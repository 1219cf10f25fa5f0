#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "engine/content/types.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/color_grading_volume.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/render/png_writer.h"
#include "engine/render/sprite_renderer.h"
#include "support/render_fixture.h"

namespace {
using namespace engine;
using testing_support::Near;
using testing_support::Rgba;

int Luma(Rgba c) {
  return (c.r * 3 + c.g * 6 + c.b) / 10;
}

class RenderMesh : public testing_support::RenderTest {
 protected:
  Camera& LookDown() {
    auto& o = SceneObject::Create("Camera");
    o.SetPosition({0, 1.2f, -4});
    o.SetLocalEuler({15, 0, 0});
    auto& c = o.AddComponent<Camera>();
    c.fieldOfView = 40;
    c.backgroundColor = {0.55f, 0.78f, 0.42f, 1};
    return c;
  }
  MeshRenderer& Shape(PrimitiveShape shape, Vec3 at, Color color) {
    auto& o = SceneObject::Create("Shape");
    o.SetPosition(at);
    auto& r = o.AddComponent<MeshRenderer>();
    PrimitiveKey key;
    key.shape = shape;
    r.SetShape(key);
    r.SetColor(color);
    return r;
  }
  // Eighty small spheres in ten rows of eight, their centres at `y`.
  std::vector<MeshRenderer*> StillSpheres(float y) {
    std::vector<MeshRenderer*> spheres;
    for (int i = 0; i < 80; ++i) {
      const int column = i % 10, row = i / 10;
      auto& r = Shape(PrimitiveShape::Sphere,
                      {static_cast<float>(column) * 0.3f - 1.35f, y, static_cast<float>(row) * 0.3f - 0.5f},
                      Color::FromHex(0x3c9e3cff));
      r.Object().SetLocalScale(Vec3(0.25f));
      spheres.push_back(&r);
    }
    return spheres;
  }
  // A square sprite of a page, `pixels` wide, turned about x by `euler` degrees.
  SpriteRenderer& PageSprite(const char* page, Vec3 at, float euler, float pixels) {
    auto& r = SceneObject::Create(page).AddComponent<SpriteRenderer>();
    r.SetSprite(MakeSprite(page, {pixels, pixels}));
    r.Object().SetPosition(at);
    r.Object().SetLocalEuler({euler, 0, 0});
    return r;
  }
  // Writes what was drawn when SPROUT_RENDER_SHOTS names a folder.
  void Shot(const char* name) {
    const char* dir = std::getenv("SPROUT_RENDER_SHOTS");
    if (!dir) return;
    WritePng(std::string(dir) + "/" + name + ".png", kWidth, kHeight, Pixels());
  }
};

TEST_F(RenderMesh, ToonShadingIsTwoToneWithAWarmOutline) {
  LookDown();
  auto& ball = Shape(PrimitiveShape::Sphere, {0, 0.5f, 0}, Color::FromHex(0xe8463cff));
  ball.Object().SetLocalScale(Vec3(1.6f));
  Draw(0, 0);
  Shot("toon_sphere");
  Camera& cam = *Camera::Main();
  Vec3 c = cam.WorldToScreenPoint({0, 0.5f, 0});
  int cx = static_cast<int>(c.x), cy = static_cast<int>(c.y);
  Rgba upperLeft = Pixel(cx - 20, cy + 2), lowerRight = Pixel(cx + 16, cy - 16);
  EXPECT_GT(Luma(upperLeft), Luma(lowerRight) + 30) << upperLeft << " vs " << lowerRight;
  EXPECT_GT(upperLeft.r, upperLeft.g + 80) << "the lit tone keeps the colour";
  EXPECT_GT(lowerRight.r, lowerRight.b) << "the shade leans warm";
  // Walking right from the centre: the sphere, then the outline, then the grass.
  bool outline = false;
  for (int x = cx; x < kWidth; ++x) {
    Rgba p = Pixel(x, cy);
    if (Near(p, {0x4a, 0x2c, 0x1a, 255}, 12)) outline = true;
    if (Near(p, {140, 199, 107, 255}, 6)) break;
  }
  EXPECT_TRUE(outline);

  // A property block overrides this renderer's colour and outline only.
  ball.PropertyBlock().SetColor("_Color", Color{0.2f, 0.4f, 1, 1});
  ball.PropertyBlock().SetFloat("_OutlineWidth", 0.0f);
  Rgba blue = Draw(cx - 20, cy + 2);
  EXPECT_GT(blue.b, blue.r + 80) << blue;
  for (int x = cx; x < kWidth; ++x)
    EXPECT_FALSE(Near(Pixel(x, cy), {0x4a, 0x2c, 0x1a, 255}, 12)) << x;
}

// Shapes of one kind are drawn together; only those that have an outline get
// one, whichever of them is nearer, and the two tones stay each one's own.
TEST_F(RenderMesh, OneShapeDrawnTogetherOutlinesOnlyThoseThatHaveOne) {
  LookDown();
  // Near enough to each other to be drawn from the same coarser copy, and so
  // as one kind of shape.
  auto& near = Shape(PrimitiveShape::Sphere, {-0.9f, 0.5f, -0.2f}, Color::FromHex(0xe8463cff));
  auto& far = Shape(PrimitiveShape::Sphere, {0.9f, 0.5f, 0.2f}, Color::FromHex(0x3c6ee8ff));
  for (MeshRenderer* r : {&near, &far})
    r->Object().SetLocalScale(Vec3(1.2f));
  Camera& cam = *Camera::Main();
  auto outlinedAlong = [&](MeshRenderer& r) {
    Vec3 c = cam.WorldToScreenPoint(r.Object().Position());
    for (int x = static_cast<int>(c.x); x < kWidth; ++x) {
      Rgba p = Pixel(x, static_cast<int>(c.y));
      if (Near(p, {0x4a, 0x2c, 0x1a, 255}, 12)) return true;
      if (Near(p, {140, 199, 107, 255}, 6)) return false;
    }
    return false;
  };
  for (MeshRenderer* plain : {&near, &far}) {
    near.PropertyBlock().SetFloat("_OutlineWidth", plain == &near ? 0.0f : 0.04f);
    far.PropertyBlock().SetFloat("_OutlineWidth", plain == &far ? 0.0f : 0.04f);
    Vec3 n = cam.WorldToScreenPoint(near.Object().Position()), f = cam.WorldToScreenPoint(far.Object().Position());
    Rgba red = Draw(static_cast<int>(n.x) - 10, static_cast<int>(n.y) + 4);
    Rgba blue = Pixel(static_cast<int>(f.x) - 10, static_cast<int>(f.y) + 4);
    EXPECT_GT(red.r, red.b + 80) << red;
    EXPECT_GT(blue.b, blue.r + 80) << blue;
    EXPECT_EQ(outlinedAlong(near), plain != &near) << (plain == &near ? "near plain" : "far plain");
    EXPECT_EQ(outlinedAlong(far), plain != &far) << (plain == &near ? "near plain" : "far plain");
    EXPECT_EQ(Renderer().Stats().drawCalls, 2) << "both in one call, the outline in a second";
  }
}

TEST_F(RenderMesh, EveryPrimitiveShowsItsFrontLitAndOutlined) {
  auto& cam = LookDown();
  cam.Object().SetPosition({0, 1.6f, -5});
  const PrimitiveShape shapes[] = {PrimitiveShape::Sphere,   PrimitiveShape::Capsule, PrimitiveShape::RoundedBox,
                                   PrimitiveShape::Cylinder, PrimitiveShape::Cone,    PrimitiveShape::Torus};
  std::vector<Vec3> centres;
  for (int i = 0; i < 6; ++i) {
    Vec3 at{-1.5f + static_cast<float>(i % 3) * 1.5f, i < 3 ? 1.3f : 0.2f, 0};
    auto& r = Shape(shapes[i], at, Color::FromHex(0xf39a2bff));
    r.Object().SetLocalScale(Vec3(i == 1 ? 0.45f : 0.8f));
    if (shapes[i] == PrimitiveShape::Torus) r.Object().SetLocalEuler({-60, 0, 0});
    centres.push_back(at);
  }
  Draw(0, 0);
  Shot("primitives");
  for (int i = 0; i < 6; ++i) {
    // A little left of centre, clear of the torus's hole and inside the thin ones.
    float left = i == 1 || i == 4 ? -0.08f : -0.28f;
    Vec3 p = cam.WorldToScreenPoint(centres[i] + Vec3(left, 0.05f, 0));
    testing_support::Rgba c = Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_GT(c.r, 180) << "shape " << i << " shows its lit front: " << c;
  }
}

TEST_F(RenderMesh, ModelsBuildJointsFacesAndAShadow) {
  auto& cam = LookDown();
  // A page with a dark face mark in the middle.
  std::vector<std::uint8_t> px(std::size_t{16} * 16 * 4, 0);
  for (int y = 5; y < 11; ++y)
    for (int x = 5; x < 11; ++x)
      px[(y * 16 + x) * 4 + 3] = 255;
  Renderer().AddPage("face", 16, 16, px);
  const Sprite* face = MakeSprite("face", {16, 16});

  Model model;
  model.joints = {{"Body", "", {0, 0.45f, 0}, Quat(1, 0, 0, 0), Vec3(1)},
                  {"Head", "Body", {0, 0.55f, 0}, Quat(1, 0, 0, 0), Vec3(1)}};
  ModelPart body;
  body.joint = "Body";
  body.shape.shape = PrimitiveShape::Capsule;
  body.shape.length = 1.2f;
  body.scale = {0.7f, 0.6f, 0.7f};
  body.color = Color::FromHex(0xf6f1e4ff);
  ModelPart head = body;
  head.joint = "Head";
  head.shape.shape = PrimitiveShape::Sphere;
  head.scale = Vec3(0.6f);
  ModelPart eyes;
  eyes.joint = "Head";
  eyes.shape.shape = PrimitiveShape::Face;
  eyes.position = {0, 0, -0.31f};
  eyes.scale = Vec3(0.4f);
  eyes.sprite = face;
  model.parts = {body, head, eyes};
  model.shadowSize = {1.2f, 0.8f};

  auto& root = SceneObject::Create("Sproutling");
  root.SetPosition({0.8f, 0, 0});
  auto& view = root.AddComponent<ModelView>();
  view.SetModel(&model);
  Frames(1);
  SceneObject* headJoint = view.Joint("Head");
  ASSERT_NE(headJoint, nullptr);
  EXPECT_EQ(headJoint->Parent(), view.Joint("Body"));
  ASSERT_NE(root.GetComponent<BlobShadow>(), nullptr);

  Vec3 facePoint = cam.WorldToScreenPoint(headJoint->TransformPoint({0, 0, -0.31f}));
  Rgba eye = Draw(static_cast<int>(facePoint.x), static_cast<int>(facePoint.y));
  Shot("model");
  EXPECT_LT(Luma(eye), 40) << "the face sprite shows: " << eye;
  // The shadow darkens the ground just beside the body's foot.
  Vec3 ground = cam.WorldToScreenPoint({0.8f + 0.42f, 0, -0.12f});
  Rgba shadow = Pixel(static_cast<int>(ground.x), static_cast<int>(ground.y));
  EXPECT_LT(Luma(shadow), Luma({140, 199, 107, 255}) - 10) << shadow;

  // Moving a joint moves its shapes; swapping the face sprite changes the face.
  auto* faceRenderer = headJoint->Child(headJoint->ChildCount() - 1).GetComponent<MeshRenderer>();
  ASSERT_NE(faceRenderer, nullptr);
  faceRenderer->PropertyBlock().SetTexture("_MainTex", MakeSprite("none-such", {1, 1}));
  ExpectErrors(1);  // the missing page is reported once
  EXPECT_GT(Luma(Draw(static_cast<int>(facePoint.x), static_cast<int>(facePoint.y))), 150);
}

TEST_F(RenderMesh, GradingVolumesApplyWhereTheCameraIs) {
  auto& cam = OrthoCamera();
  cam.backgroundColor = {1, 0, 0, 1};
  auto& v = SceneObject::Create("Grade").AddComponent<ColorGradingVolume>();
  v.SetSaturation(0);
  Rgba grey = Draw(10, 10);
  EXPECT_NEAR(grey.r, grey.g, 3) << grey;
  EXPECT_NEAR(grey.r, 54, 4) << "red's luminance";
  // A local box the camera is outside of changes nothing.
  v.SetGlobal(false);
  v.SetSize({1, 1, 1});
  EXPECT_TRUE(Near(Draw(10, 10), {255, 0, 0, 255}));
  v.Object().SetPosition(cam.Object().Position());
  v.SetFilter({1, 0.5f, 0.5f, 1});
  v.SetSaturation(1);
  v.SetWeight(0.5f);
  EXPECT_TRUE(Near(Draw(10, 10), {255, 0, 0, 255}));
  cam.backgroundColor = {1, 1, 1, 1};
  EXPECT_TRUE(Near(Draw(10, 10), {255, 191, 191, 255})) << Pixel(10, 10);
}

TEST_F(RenderMesh, NullBackEndCountsCallsPerPageRun) {
  display_.reset();
  engine::Renderer renderer(MakeNullBackend());
  renderer.AddPage("a", 1, 1, std::vector<std::uint8_t>(4, 255));
  renderer.AddPage("b", 1, 1, std::vector<std::uint8_t>(4, 255));
  OrthoCamera();
  const Sprite* a = MakeSprite("a", {4, 4});
  const Sprite* b = MakeSprite("b", {4, 4});
  std::vector<SpriteRenderer*> all;
  for (int i = 0; i < 30; ++i) {
    auto& r = SceneObject::Create("S").AddComponent<SpriteRenderer>();
    r.SetSprite(i % 2 ? a : b);
    all.push_back(&r);
  }
  Frames(1);
  renderer.Render();
  EXPECT_EQ(renderer.Stats().drawCalls, 2) << "one order: grouped by page";
  EXPECT_EQ(renderer.Stats().spriteQuads, 30);
  for (int i = 0; i < 30; ++i)
    all[i]->SetSortingOrder(i);
  renderer.Render();
  EXPECT_EQ(renderer.Stats().drawCalls, 30) << "alternating pages in order cannot merge";
  all[3]->Object().SetLayer(4);
  Camera::Main()->cullingMask = ~(1u << 4);
  auto& ball = SceneObject::Create("Ball").AddComponent<MeshRenderer>();
  Frames(1);
  renderer.Render();
  EXPECT_EQ(renderer.Stats().spriteQuads, 29);
  EXPECT_EQ(renderer.Stats().meshes, 1);
  // A mesh and its outline, and 28 runs: the pages of orders 2 and 4 now meet.
  EXPECT_EQ(renderer.Stats().drawCalls, 2 + 28);
  (void)ball;
}

TEST_F(RenderMesh, SpritesThatDoNotOverlapShareTheirPagesCallWhateverTheirDepth) {
  display_.reset();
  engine::Renderer renderer(MakeNullBackend());
  renderer.AddPage("a", 1, 1, std::vector<std::uint8_t>(4, 255));
  renderer.AddPage("b", 1, 1, std::vector<std::uint8_t>(4, 255));
  OrthoCamera();
  const Sprite* a = MakeSprite("a", {4, 4});
  const Sprite* b = MakeSprite("b", {4, 4});
  std::vector<SpriteRenderer*> all;
  for (int i = 0; i < 20; ++i) {
    auto& r = SceneObject::Create("S").AddComponent<SpriteRenderer>();
    r.SetSprite(i % 2 ? a : b);
    // Side by side within the view, each a little deeper: drawn far to near, the pages alternate.
    r.Object().SetPosition({-7.0f + static_cast<float>(i) * 0.7f, 0, static_cast<float>(i) * 0.1f});
    all.push_back(&r);
  }
  Frames(1);
  renderer.Render();
  EXPECT_EQ(renderer.Stats().drawCalls, 2) << "apart on screen, their order does not matter";
  EXPECT_EQ(renderer.Stats().spriteQuads, 20);
  for (SpriteRenderer* r : all)
    r->Object().SetPosition({0, 0, r->Object().Position().z});
  renderer.Render();
  EXPECT_EQ(renderer.Stats().drawCalls, 20) << "stacked, each must be drawn over the one behind it";
}

TEST_F(RenderMesh, WhatLiesOutsideTheViewIsNotDrawn) {
  display_.reset();
  engine::Renderer renderer(MakeNullBackend());
  renderer.AddPage("a", 1, 1, std::vector<std::uint8_t>(4, 255));
  OrthoCamera();  // sees x and y within about 8 x 6 units of the centre
  const Sprite* a = MakeSprite("a", {4, 4});
  for (float x : {0.0f, 7.9f, 40.0f}) {
    SceneObject::Create("Ball").AddComponent<MeshRenderer>().Object().SetPosition({x, 0, 0});
    auto& s = SceneObject::Create("S").AddComponent<SpriteRenderer>();
    s.SetSprite(a);
    s.Object().SetPosition({x, 0, 0});
  }
  // A big shape whose centre is off the view but whose side reaches into it.
  auto& sea = SceneObject::Create("Sea").AddComponent<MeshRenderer>();
  sea.Object().SetPosition({0, -30, 0});
  sea.Object().SetLocalScale({60, 61, 60});
  // A long thin rail beside the view: a sphere about it would reach in.
  auto& rail = SceneObject::Create("Rail").AddComponent<MeshRenderer>();
  PrimitiveKey box;
  box.shape = PrimitiveShape::RoundedBox;
  rail.SetShape(box);
  rail.Object().SetPosition({9.5f, 0, 0});
  rail.Object().SetLocalScale({0.1f, 0.1f, 12});
  auto& far = SceneObject::Create("Far").AddComponent<SpriteRenderer>();
  far.SetSprite(a);
  far.Object().SetPosition({0, 40, 0});
  Frames(1);
  renderer.Render();
  EXPECT_EQ(renderer.Stats().meshes, 3)
      << "the ball at 40 and the rail are left out; the ball at the edge and the sea are drawn";
  EXPECT_EQ(renderer.Stats().spriteQuads, 2) << "the sprites at 40 across and 40 up are left out";
}

// A back-end that keeps the meshes it is given and the order of its draws.
class DrawRecorder final : public RenderBackend {
 public:
  std::vector<std::size_t> triangles;  // by mesh handle, from 1
  std::vector<MeshHandle> drawn;       // a mesh for each call, in order
  std::string order;                   // m a run of mesh calls, s a call of sprites, f a flush
  TextureHandle CreateTexture(int, int, const std::uint8_t*, bool, int) override { return ++textures_; }
  void DestroyTexture(TextureHandle) override {}
  MeshHandle CreateMesh(std::span<const MeshVertex>, std::span<const std::uint32_t> indices, MeshPasses) override {
    triangles.push_back(indices.size() / 3);
    return static_cast<MeshHandle>(triangles.size());
  }
  void BeginFrame(int, int) override { ResetStats(); }
  void SetView(const ViewSetup&) override {}
  void DrawMesh(const MeshDraw& d) override {
    drawn.push_back(d.mesh);
    Mesh();
  }
  void DrawMeshInstances(const MeshInstances& shared, std::span<const MeshInstance>) override {
    drawn.push_back(shared.mesh);
    Mesh();
  }
  void DrawSprites(const Mat4&, std::span<const SpriteVertex>, std::span<const SpriteBatch> batches) override {
    if (!batches.empty()) order += 's';
  }
  void Flush() override { order += 'f'; }
  void ApplyGrading(const ViewSetup&, const GradingParams&) override {}
  void EndFrame() override {}
  bool ReadPixels(int, int, int, int, std::uint8_t*) override { return false; }
  std::size_t TextureCount() const override { return textures_; }

 private:
  void Mesh() {
    if (order.empty() || order.back() != 'm') order += 'm';
  }
  TextureHandle textures_ = 0;
};

// Ground as wide as the view is drawn before the shapes standing on it, which
// are drawn near ones first. A thin disc without an outline, whose rounding is
// too small on screen to see, is drawn with sharp rims and a third of the
// triangles, as is a sea reaching behind the eye far below it; with an
// outline, which its broken normals would crack, a disc keeps them. A thin
// box, outlined, is drawn from its bevel.
TEST_F(RenderMesh, WideGroundFirstAndRoundingsTooSmallToSeeLeftOut) {
  display_.reset();
  auto recorder = std::make_unique<DrawRecorder>();
  DrawRecorder& log = *recorder;
  engine::Renderer renderer(std::move(recorder));
  Camera& cam = LookDown();
  cam.farClip = 200;
  auto disc = [&](Vec3 at, Vec3 scale, bool outline, int segments) {
    auto& r = Shape(PrimitiveShape::Cylinder, at, Color::FromHex(0x8ccf5aff));
    PrimitiveKey key = r.Shape();
    key.round = 0.12f;
    key.segments = segments;
    r.SetShape(key);
    r.SetOutline(outline);
    r.Object().SetLocalScale(scale);
    return &r;
  };
  MeshRenderer* ground = disc({0, -0.5f, 4}, {60, 0.2f, 60}, false, 96);
  MeshRenderer* nearBall = &Shape(PrimitiveShape::Sphere, {-0.6f, 0.2f, 0}, Color::FromHex(0xe8463cff));
  MeshRenderer* farPill = &Shape(PrimitiveShape::Capsule, {0.6f, 0.2f, 3}, Color::FromHex(0x3c9e3cff));
  nearBall->Object().SetLocalScale(Vec3(0.4f));
  farPill->Object().SetLocalScale(Vec3(0.4f));
  MeshRenderer* plain = disc({-0.4f, 0, -1}, {0.5f, 0.02f, 0.5f}, false, 24);
  MeshRenderer* outlined = disc({0.4f, 0, 1}, {0.5f, 0.02f, 0.5f}, true, 23);  // a shape of its own
  // A path laid on the ground, its side far under a pixel: its top alone.
  // Each disc has sides or a rounding of its own, at every level, so that no
  // coarser copy of one is drawn for another.
  MeshRenderer* path = disc({0, 0, 3}, {0.5f, 0.001f, 0.5f}, false, 30);
  MeshRenderer* outlinedPath = disc({0.6f, 0, 3}, {0.5f, 0.001f, 0.5f}, true, 40);
  for (MeshRenderer* r : {path, outlinedPath}) {
    PrimitiveKey thin = r->Shape();
    thin.round = r == path ? 0.025f : 0.02f;
    r->SetShape(thin);
  }
  // A fence's rail, outlined: its bevel keeps the outline closed.
  MeshRenderer* rail = &Shape(PrimitiveShape::RoundedBox, {0, 0.1f, 2}, Color::FromHex(0xc88a4eff));
  PrimitiveKey square = rail->Shape();
  square.round = 0.015f;
  rail->SetShape(square);
  rail->Object().SetLocalScale({1.5f, 0.07f, 0.05f});
  // A sea far below, reaching behind the eye: what the view shows of it is
  // at least its depth below the eye toward the view's corners away.
  MeshRenderer* sea = disc({0, -20, 0}, {200, 0.2f, 200}, false, 96);
  PrimitiveKey calm = sea->Shape();
  calm.round = 0.02f;
  sea->SetShape(calm);
  Frames(1);
  renderer.Render();
  const std::vector<MeshHandle> drawn = log.drawn;
  // Where the renderer's mesh in a form was drawn among the calls, and its
  // level; past the end when it was not.
  using enum PrimitiveForm;
  auto find = [&](const MeshRenderer* r, PrimitiveForm form) {
    for (int level = 0; level < kPrimitiveLodLevels; ++level) {
      const auto at = std::find(drawn.begin(), drawn.end(), r->Mesh(level, form));
      if (at != drawn.end()) return std::pair{at - drawn.begin(), level};
    }
    return std::pair{drawn.end() - drawn.begin(), 0};
  };
  const auto end = static_cast<std::ptrdiff_t>(drawn.size());
  EXPECT_EQ(find(ground, Whole).first, 0) << "the ground, reaching behind the eye and drawn whole, first";
  EXPECT_LT(find(nearBall, Facing).first, find(farPill, Whole).first);
  EXPECT_LT(find(farPill, Whole).first, end);
  const auto sharp = find(plain, Sharp), rounded = find(outlined, Whole);
  EXPECT_LT(sharp.first, end) << "the plain disc is drawn sharp";
  EXPECT_EQ(find(plain, Whole).first, end);
  EXPECT_LT(rounded.first, end) << "the outlined disc keeps its rounding";
  EXPECT_EQ(find(outlined, Sharp).first, end);
  EXPECT_LE(3 * log.triangles[plain->Mesh(sharp.second, Sharp) - 1], log.triangles[plain->Mesh(sharp.second) - 1]);
  EXPECT_LT(find(path, Top).first, end) << "the path is drawn as its top";
  EXPECT_EQ(find(path, Sharp).first, end);
  EXPECT_EQ(find(path, Whole).first, end);
  EXPECT_EQ(find(outlinedPath, Top).first, end) << "an outline needs the whole shape";
  EXPECT_EQ(find(plain, Top).first, end) << "the plain disc's side is seen";
  // The ball, seen from afar, is drawn facing the eye and not whole.
  EXPECT_EQ(find(nearBall, Whole).first, end);
  EXPECT_LT(find(sea, Sharp).first, end) << "the sea's rims are too small to see from so high";
  EXPECT_LT(find(rail, Sharp).first, end) << "the rail's roundings are too small to see";
  EXPECT_EQ(find(rail, Whole).first, end);
}

TEST(PrimitiveLod, CoarserCopiesOnlyWhileTheOutlineStaysWithinTheErrorAllowed) {
  PrimitiveKey sphere;  // 24 around
  struct Case {
    float radiusPixels;
    int level;
    int segments;
  } cases[] = {{400, 0, 24}, {40, 0, 24}, {12, 1, 16}, {6, 2, 12}, {3, 3, 8}, {2, 4, 6}, {0.1f, 4, 6}};
  for (const Case& c : cases) {
    const int level = PrimitiveLodLevel(sphere, c.radiusPixels, 0.4f);
    EXPECT_EQ(level, c.level) << c.radiusPixels;
    EXPECT_EQ(PrimitiveLod(sphere, level).segments, c.segments) << c.radiusPixels;
    // The chord of a segment strays from the circle by at most the error allowed.
    EXPECT_LE(c.radiusPixels * (1 - std::cos(3.14159265f / PrimitiveLod(sphere, level).segments)), level ? 0.4f : 1e9f);
  }
  PrimitiveKey face;
  face.shape = PrimitiveShape::Face;
  EXPECT_EQ(PrimitiveLodLevel(face, 0.5f, 0.4f), 0);
  PrimitiveKey coarse;
  coarse.segments = 8;
  EXPECT_EQ(PrimitiveLod(coarse, kPrimitiveLodLevels - 1).segments, 6) << "never below six around";
  // A box's curves are only its roundings: as large on screen as the sphere
  // that must be drawn whole, a box rounded by 0.12 may be drawn coarser.
  PrimitiveKey box;
  box.shape = PrimitiveShape::RoundedBox;
  box.round = 0.12f;
  EXPECT_EQ(PrimitiveLodLevel(sphere, 40, 0.4f), 0);
  EXPECT_EQ(PrimitiveLodLevel(box, 40, 0.4f), 2);
  // Every level's mesh is smaller than the one before, or the same at the floor.
  for (int l = 1; l < kPrimitiveLodLevels; ++l)
    EXPECT_LE(BuildPrimitive(PrimitiveLod(sphere, l)).indices.size(),
              BuildPrimitive(PrimitiveLod(sphere, l - 1)).indices.size());
}

// A cylinder's turn is measured by its width and its rims by their own
// stretched curves: a thin post takes the coarsest copy its width allows,
// where its height would have asked for a fine one, and whatever the stretch
// the copy chosen keeps the drawn rim within the error of the true one.
TEST(PrimitiveLod, CylindersAreMeasuredByTheirWidthAndTheirStretchedRims) {
  PrimitiveKey post;
  post.shape = PrimitiveShape::Cylinder;
  post.round = 0.12f;
  post.segments = 24;
  const float pixelsPerUnit = 42, error = 0.6f;
  EXPECT_EQ(PrimitiveLodLevel(post, glm::scale(Mat4(1), {0.1f, 0.5f, 0.1f}), pixelsPerUnit, error), 4);
  EXPECT_EQ(PrimitiveLodLevel(post, 0.5f * 0.5f * pixelsPerUnit, error), 2) << "measured by its height";
  // The most the rim of a post rounded by `round`, drawn from `level` and
  // stretched, strays from the true one, in pixels: the profile's points on
  // the first slice, against the arc.
  auto rimError = [&](float round, Vec3 scale, int level) {
    PrimitiveKey key = PrimitiveLod(post, level);
    key.round = round;
    std::vector<Vec2> chain;
    for (const MeshVertex& v : BuildPrimitive(key).vertices)
      if (std::abs(v.position.z) < 1e-6f && v.position.x > 0.49f - round && v.position.y < 0)
        chain.push_back({v.position.x * scale.x, v.position.y * scale.y});
    float worst = 0;
    for (int i = 0; i <= 200; ++i) {
      const float a = -1.5707963f + 1.5707963f * static_cast<float>(i) / 200;
      const Vec2 p((0.5f - round + round * std::cos(a)) * scale.x, (-0.5f + round + round * std::sin(a)) * scale.y);
      float nearest = 1e9f;
      for (std::size_t k = 0; k + 1 < chain.size(); ++k) {
        const Vec2 d = chain[k + 1] - chain[k];
        const float t = std::clamp(glm::dot(p - chain[k], d) / std::max(glm::dot(d, d), 1e-12f), 0.0f, 1.0f);
        nearest = std::min(nearest, glm::length(p - (chain[k] + t * d)));
      }
      worst = std::max(worst, nearest);
    }
    return worst * pixelsPerUnit;
  };
  struct Case {
    float round;
    Vec3 scale;
  } cases[] = {{0.12f, {0.1f, 0.5f, 0.1f}}, {0.12f, {0.4f, 4, 0.4f}}, {0.12f, {2, 0.1f, 2}},
               {0.3f, {0.4f, 4, 0.4f}},     {0.45f, {0.2f, 3, 0.2f}}, {0.45f, Vec3(1.5f)}};
  for (const Case& c : cases) {
    PrimitiveKey key = post;
    key.round = c.round;
    const int level = PrimitiveLodLevel(key, glm::scale(Mat4(1), c.scale), pixelsPerUnit, error);
    EXPECT_LE(rimError(c.round, c.scale, level), error + 0.01f) << c.round << ": " << c.scale.x << " by " << c.scale.y;
  }
  // A thin tall post with a full rounding: its turn alone would allow the
  // coarsest copy, where its stretched rims stray too far.
  EXPECT_GT(rimError(0.45f, {0.2f, 3, 0.2f}, kPrimitiveLodLevels - 1), error);
}

// A sphere seen from afar is drawn from its facing copy, turned so that its
// rim is the outline the eye sees: every rim point's line of sight grazes the
// sphere, the near half faces the eye and what lies behind the rim faces away
// (so each pass draws only its own part), for a stretched and turned sphere
// too, seen in perspective or straight along a direction.
TEST(PrimitiveMesh, AFacingSphereHasItsRimOnTheOutlineTheEyeSees) {
  PrimitiveKey sphere;
  sphere.segments = 16;
  MeshData mesh = BuildPrimitive(PrimitiveFacing(sphere));
  const MeshData whole = BuildPrimitive(sphere);
  EXPECT_LE(4 * mesh.indices.size(), whole.indices.size() * 2) << "both passes together: a quarter of the whole's";
  // Stretched and turned, and mirrored, which would turn a copy inside out.
  const Mat4 models[] = {glm::scale(Mat4(1), Vec3(1.2f)),
                         glm::rotate(glm::scale(glm::translate(Mat4(1), {2, 1, -3}), {0.6f, 1.5f, 0.9f}), 0.7f,
                                     glm::normalize(Vec3(1, 2, 0.5f))),
                         glm::scale(glm::translate(Mat4(1), {-1, 0, 2}), {-0.8f, 1, 1})};
  struct View {
    Vec3 eye, forward;
    bool orthographic;
  } views[] = {{{0, 30, -30}, {0, 0, 0}, false},
               {{-4, 12, -9}, {0, 0, 0}, false},
               {{0, 0, 0}, glm::normalize(Vec3(0.2f, -0.8f, 0.6f)), true}};
  auto check = [&](const Mat4& model, const View& v) {
    const std::optional<Mat4> turned = PrimitiveFacingModel(sphere, model, v.eye, v.forward, v.orthographic);
    ASSERT_TRUE(turned.has_value());
    const glm::mat3 undo = glm::inverse(glm::mat3(model));
    float worst = 0;
    for (const MeshVertex& p : mesh.vertices) {
      if (std::abs(p.position.y) > 1e-6f) continue;
      // In the unit sphere's own space, the line of sight to a rim point
      // passes the centre half a unit off.
      const Vec3 at = undo * (Vec3(*turned * Vec4(p.position, 1)) - Vec3(model[3]));
      const Vec3 ray = v.orthographic ? undo * v.forward : at - undo * (v.eye - Vec3(model[3]));
      worst = std::max(worst, std::abs(glm::length(glm::cross(at, glm::normalize(ray))) - 0.5f));
    }
    EXPECT_LT(worst, 1e-4f);
    int wrongWay = 0;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
      Vec3 c[3];
      for (int k = 0; k < 3; ++k)
        c[k] = Vec3(*turned * Vec4(mesh.vertices[mesh.indices[t + static_cast<std::size_t>(k)]].position, 1));
      const Vec3 toEye = v.orthographic ? -v.forward : v.eye - c[0];
      // Wound counter-clockwise on screen in this left-handed space.
      const bool towards = glm::dot(glm::cross(c[1] - c[0], c[2] - c[0]), toEye) < 0;
      wrongWay += towards == (t < mesh.passes.outlineCount) ? 1 : 0;
    }
    EXPECT_EQ(wrongWay, 0);
  };
  for (const Mat4& model : models)
    for (const View& v : views)
      check(model, v);
  sphere.segments = 6;  // the coarsest copy, its near half one band from the rim to the pole
  mesh = BuildPrimitive(PrimitiveFacing(sphere));
  for (const View& v : views)
    check(models[1], v);
  sphere.segments = 16;
  // Just far enough off, and too near, where the rim's band would turn away
  // and the whole sphere is drawn.
  check(Mat4(1), {{0, 1.9f, 0}, {}, false});
  EXPECT_FALSE(PrimitiveFacingModel(sphere, Mat4(1), {0, 1.8f, 0}, {}, false).has_value());
  PrimitiveKey box;
  box.shape = PrimitiveShape::RoundedBox;
  EXPECT_FALSE(PrimitiveFacingModel(box, Mat4(1), {0, 30, 0}, {}, false).has_value());
}

// The nearest point of triangle abc to p.
Vec3 NearestOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
  const Vec3 ab = b - a, ac = c - a, ap = p - a;
  const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return a;
  const Vec3 bp = p - b;
  const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const Vec3 cp = p - c;
  const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const float vc = d1 * d4 - d3 * d2, vb = d5 * d2 - d1 * d6, va = d3 * d6 - d5 * d4;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  const float denom = 1 / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

// A box's sharp copy is a bevel: closed with one normal at every corner it
// shares, so that an outline pushed out along the normals has no crack,
// facing outward, and half the triangles of its coarsest rounded copy or
// fewer.
// Stretched like a fence's rail or a flat slab, it strays from the rounded
// box by no more than the measure that lets a view draw it, and a full
// rounding closes into the corners alone.
TEST(PrimitiveMesh, ABoxsSharpCopyIsAClosedBevelWithinItsMeasure) {
  for (const float round : {0.015f, 0.12f, 0.5f}) {
    PrimitiveKey box;
    box.shape = PrimitiveShape::RoundedBox;
    box.round = round;
    const MeshData bevel = BuildPrimitive(PrimitiveSharp(box));
    const MeshData coarsest = BuildPrimitive(PrimitiveLod(box, kPrimitiveLodLevels - 1));
    EXPECT_LE(2 * bevel.indices.size(), coarsest.indices.size()) << round;
    // Every edge, by its ends' places and normals, is one triangle's one way
    // and another's the other.
    std::map<std::pair<std::array<int, 6>, std::array<int, 6>>, int> edges;
    auto key = [&](std::uint32_t i) {
      const MeshVertex& v = bevel.vertices[i];
      std::array<int, 6> k{};
      for (int c = 0; c < 3; ++c) {
        k[c] = static_cast<int>(std::lround(v.position[c] * 1e4f));
        k[c + 3] = static_cast<int>(std::lround(v.normal[c] * 1e4f));
      }
      return k;
    };
    for (std::size_t t = 0; t + 2 < bevel.indices.size(); t += 3) {
      const Vec3 a = bevel.vertices[bevel.indices[t]].position, b = bevel.vertices[bevel.indices[t + 1]].position,
                 c = bevel.vertices[bevel.indices[t + 2]].position;
      // Counter-clockwise on screen in this left-handed space: the cross
      // product points in, for a shape seen from outside.
      EXPECT_LT(glm::dot(glm::cross(b - a, c - a), a + b + c), 0) << round;
      for (int e = 0; e < 3; ++e)
        edges[{key(bevel.indices[t + e]), key(bevel.indices[t + (e + 1) % 3])}]++;
    }
    int open = 0;
    for (const auto& [edge, count] : edges)
      open += count == 1 && edges.contains({edge.second, edge.first}) ? 0 : 1;
    EXPECT_EQ(open, 0) << round;
  }
  for (const Vec3 scale : {Vec3(1.5f, 0.07f, 0.05f), Vec3(3, 0.14f, 2.1f), Vec3(1)}) {
    PrimitiveKey box;
    box.shape = PrimitiveShape::RoundedBox;
    box.round = 0.12f;
    box.segments = 96;
    const Mat4 model = glm::scale(Mat4(1), scale);
    const MeshData bevel = BuildPrimitive(PrimitiveSharp(box));
    float worst = 0;
    for (const MeshVertex& v : BuildPrimitive(box).vertices) {
      const Vec3 p = v.position * scale;
      float nearest = 1e9f;
      for (std::size_t t = 0; t + 2 < bevel.indices.size(); t += 3)
        nearest = std::min(nearest,
                           glm::length(p - NearestOnTriangle(p, bevel.vertices[bevel.indices[t]].position * scale,
                                                             bevel.vertices[bevel.indices[t + 1]].position * scale,
                                                             bevel.vertices[bevel.indices[t + 2]].position * scale)));
      worst = std::max(worst, nearest);
    }
    EXPECT_LE(worst, PrimitiveRimSharpError(box, model) * 1.001f) << scale.x << " by " << scale.y << " by " << scale.z;
    if (scale == Vec3(1)) {
      EXPECT_GT(worst, 0.95f * PrimitiveRimSharpError(box, model)) << "for a cube, the truth";
    }
  }
}

// A flat cylinder's top copy is its top face alone, for a third of the sharp
// copy's triangles, and it is asked for only where the eye is above the top:
// its error is the side it leaves out, as long as the eye sees it.
TEST(PrimitiveMesh, AFlatCylindersTopCopyIsItsTopAsSeenFromAbove) {
  PrimitiveKey disc;
  disc.shape = PrimitiveShape::Cylinder;
  disc.round = 0.02f;
  disc.segments = 24;
  const MeshData top = BuildPrimitive(PrimitiveTop(disc));
  EXPECT_EQ(top.indices.size(), 3u * 22);
  EXPECT_LE(3 * top.indices.size(), BuildPrimitive(PrimitiveSharp(disc)).indices.size());
  float area = 0;
  for (std::size_t t = 0; t + 2 < top.indices.size(); t += 3) {
    const MeshVertex &a = top.vertices[top.indices[t]], &b = top.vertices[top.indices[t + 1]],
                     &c = top.vertices[top.indices[t + 2]];
    for (const MeshVertex* v : {&a, &b, &c}) {
      EXPECT_FLOAT_EQ(v->position.y, 0.5f);
      EXPECT_FLOAT_EQ(v->normal.y, 1);
    }
    const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    EXPECT_LT(face.y, 0) << "wound to face up, as the whole shape's top is";
    area -= 0.5f * face.y;
  }
  EXPECT_NEAR(area, 0.125f * 24 * std::sin(2 * 3.14159265f / 24), 1e-4f);
  PrimitiveKey rounder = disc;
  rounder.round = 0.3f;
  EXPECT_EQ(PrimitiveTop(rounder), PrimitiveTop(disc)) << "one top whatever the rounding";
  PrimitiveKey ball;
  EXPECT_EQ(PrimitiveTop(ball), ball);

  // In perspective, the line of sight turns across the path by up to the
  // angle its reach (of 2 * 0.7072) spans.
  const Mat4 path = glm::scale(glm::translate(Mat4(1), {3, 0, 1}), {2, 0.02f, 2});
  const float side = 0.02f, aslant = side * std::sqrt(0.5f), reach = 2 * 0.7072f;
  const Vec3 down(0, -1, 0), downAslant = glm::normalize(Vec3(0, -1, 1));
  struct Case {
    const char* what;
    PrimitiveKey key;
    Mat4 model;
    Vec3 eye, forward;
    bool orthographic;
    std::optional<float> error;
  };
  const Case cases[] = {
      {"straight above, the side end on", disc, path, {3, 10, 1}, down, false, side * std::asin(reach / 10)},
      {"above at 45 degrees",
       disc,
       path,
       {3, 10, -9},
       downAslant,
       false,
       aslant + side * std::asin(reach / std::sqrt(200.0f))},
      {"so near that its reach could hold the eye", disc, path, {3, 1, 1}, down, false, side},
      {"level with it, the side across the view", disc, path, {3, 0.011f, -99}, {0, 0, 1}, false, side},
      {"below the top", disc, path, {3, 0.009f, -99}, {0, 0, 1}, false, std::nullopt},
      {"looking down, orthographic", disc, path, {3, -50, -50}, downAslant, true, aslant},
      {"looking up, orthographic", disc, path, {3, 50, 50}, -downAslant, true, std::nullopt},
      {"turned over, the top face down",
       disc,
       glm::rotate(path, 3.14159265f, {1, 0, 0}),
       {3, 10, 1},
       down,
       false,
       std::nullopt},
      {"mirrored", disc, glm::scale(path, {-1, 1, 1}), {3, 10, 1}, down, false, std::nullopt},
      {"flattened to nothing", disc, glm::scale(path, {0, 1, 1}), {3, 10, 1}, down, false, std::nullopt},
      {"a sphere", ball, path, {3, 10, 1}, down, false, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<float> error = PrimitiveTopError(c.key, c.model, c.eye, c.forward, c.orthographic);
    ASSERT_EQ(error.has_value(), c.error.has_value()) << c.what;
    if (error) {
      EXPECT_NEAR(*error, *c.error, 1e-4f) << c.what;
    }
  }
}

TEST(PrimitiveMesh, OnlyACylindersTopIsMarkedAsOneFace) {
  PrimitiveKey disc;
  disc.shape = PrimitiveShape::Cylinder;
  disc.round = 0.1f;
  disc.segments = 24;
  for (const PrimitiveKey& key : {disc, PrimitiveSharp(disc), PrimitiveTop(disc)}) {
    const MeshData m = BuildPrimitive(key);
    ASSERT_LT(m.passes.flatFirst, m.indices.size());
    EXPECT_EQ(m.indices.size() - m.passes.flatFirst, 3u * 22) << "the whole top, to the end";
    for (std::size_t i = m.passes.flatFirst; i < m.indices.size(); ++i) {
      EXPECT_FLOAT_EQ(m.vertices[m.indices[i]].position.y, 0.5f);
      EXPECT_FLOAT_EQ(m.vertices[m.indices[i]].normal.y, 1);
    }
  }
  for (PrimitiveShape shape : {PrimitiveShape::Sphere, PrimitiveShape::Capsule, PrimitiveShape::RoundedBox,
                               PrimitiveShape::Cone, PrimitiveShape::Torus, PrimitiveShape::Face}) {
    PrimitiveKey key;
    key.shape = shape;
    EXPECT_EQ(BuildPrimitive(key).passes.flatFirst, UINT32_MAX) << static_cast<int>(shape);
  }
}

// A face of one tone, drawn in one colour without a highlight, is the tone
// the toon shading gives it pixel by pixel, lit or in the shade.
TEST_F(RenderMesh, AFlatTopHasTheToneTheToonShadingGivesIt) {
  LookDown();
  const Color green = Color::FromHex(0x8ccf5aff);
  auto& lit = Shape(PrimitiveShape::Cylinder, {-0.8f, 0, 0.5f}, green);
  auto& shaded = Shape(PrimitiveShape::Cylinder, {0.8f, 0.4f, 0.5f}, green);
  // Turned toward the eye and away from the light, which comes from the left.
  const Vec3 up(0, 1, 0), away = glm::normalize(Vec3(0.9f, 0, -0.44f));
  shaded.Object().SetLocalRotation(glm::angleAxis(std::acos(glm::dot(up, away)), glm::normalize(glm::cross(up, away))));
  for (MeshRenderer* r : {&lit, &shaded}) {
    r->Object().SetLocalScale({1.2f, 0.05f, 1.2f});
    r->SetOutline(false);
  }
  Camera& cam = *Camera::Main();
  auto at = [&](MeshRenderer& r) {
    const Vec3 c = cam.WorldToScreenPoint(r.Object().Position() + r.Object().Rotation() * Vec3(0, 0.03f, 0));
    return std::pair{static_cast<int>(c.x), static_cast<int>(c.y)};
  };
  const auto [lx, ly] = at(lit);
  const auto [sx, sy] = at(shaded);
  for (MeshRenderer* r : {&lit, &shaded})
    r->PropertyBlock().SetFloat("_Highlight", 0.0f);
  const Rgba flatLit = Draw(lx, ly), flatShade = Pixel(sx, sy);
  EXPECT_GT(Luma(flatLit), Luma(flatShade) + 30) << flatLit << " vs " << flatShade;
  // A highlight too faint to show takes the program that shades each pixel.
  for (MeshRenderer* r : {&lit, &shaded})
    r->PropertyBlock().SetFloat("_Highlight", 1e-4f);
  EXPECT_TRUE(Near(Draw(lx, ly), flatLit, 1)) << flatLit;
  EXPECT_TRUE(Near(Pixel(sx, sy), flatShade, 1)) << flatShade;
}

// Every triangle of every shape covers some area: the rows that meet the
// axis at a pole or a cap's centre are fans, not quads folded onto a point.
TEST(PrimitiveMesh, NoTriangleIsFoldedToNothing) {
  for (const PrimitiveShape shape : {PrimitiveShape::Sphere, PrimitiveShape::Capsule, PrimitiveShape::RoundedBox,
                                     PrimitiveShape::Cylinder, PrimitiveShape::Cone, PrimitiveShape::Torus})
    for (const float round : {0.02f, 0.12f, 0.5f})
      for (const int segments : {6, 24}) {
        PrimitiveKey key;
        key.shape = shape;
        key.round = round;
        key.segments = segments;
        const MeshData m = BuildPrimitive(key);
        int folded = 0;
        for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
          const Vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
                     c = m.vertices[m.indices[t + 2]].position;
          folded += glm::length(glm::cross(b - a, c - a)) < 1e-7f ? 1 : 0;
        }
        EXPECT_EQ(folded, 0) << static_cast<int>(shape) << " round " << round << ", " << segments << " around";
      }
}

// A flat cap is its rim's polygon cut into broad triangles, not a fan of
// slivers from the middle: all of the disc, in as few triangles, whose edges
// together are a few times its rim rather than a fan's segments-fold radius
// (a rasteriser bins a wide cap's triangles into every tile they cross).
TEST(PrimitiveMesh, AFlatCapIsCutIntoBroadTriangles) {
  for (const int segments : {6, 23, 96}) {
    PrimitiveKey disc;
    disc.shape = PrimitiveShape::Cylinder;
    disc.round = 0;
    disc.segments = segments;
    const MeshData m = BuildPrimitive(disc);
    int count = 0;
    float area = 0, edges = 0;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
      const MeshVertex &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]],
                       &c = m.vertices[m.indices[t + 2]];
      if (a.normal.y < 0.99f || b.normal.y < 0.99f || c.normal.y < 0.99f) continue;  // the top cap alone
      ++count;
      area += 0.5f * glm::length(glm::cross(b.position - a.position, c.position - a.position));
      edges += glm::distance(a.position, b.position) + glm::distance(b.position, c.position) +
               glm::distance(c.position, a.position);
    }
    const float n = static_cast<float>(segments), rim = n * std::sin(3.14159265f / n);  // of radius 0.5
    EXPECT_EQ(count, segments - 2) << segments;
    EXPECT_NEAR(area, 0.125f * n * std::sin(2 * 3.14159265f / n), 1e-3f) << segments;  // the polygon whole
    EXPECT_LT(edges, 3 * std::log2(n) * rim) << segments;
  }
}

// A rounded rim takes only the steps its own size needs: the profile's chords
// stray from the rounded surface no further than a turn's chords stray from
// the half-unit radius, and a thin rounding costs fewer triangles than a thick
// one. (A full one meets the axis, where its rows of no area are left out.)
TEST(PrimitiveMesh, RoundingsTakeTheStepsTheirSizeNeeds) {
  for (const int segments : {8, 24, 96}) {
    std::size_t previous = 0;
    for (const float round : {0.02f, 0.1f, 0.3f, 0.45f}) {
      PrimitiveKey key;
      key.shape = PrimitiveShape::Cylinder;
      key.round = round;
      key.segments = segments;
      const MeshData m = BuildPrimitive(key);
      const float allowed = 0.5f * (1 - std::cos(3.14159265f / static_cast<float>(segments))) + 1e-4f;
      // How far a point lies inside the rounded cylinder's surface, in its (radius, height) plane.
      auto inside = [round](Vec3 p) {
        const float qx = std::hypot(p.x, p.z) - (0.5f - round), qy = std::abs(p.y) - (0.5f - round);
        const float out = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
        return round - out;
      };
      float worst = 0;
      for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
          const Vec3 a = m.vertices[m.indices[t + e]].position, b = m.vertices[m.indices[t + (e + 1) % 3]].position;
          // Edges along the profile: both ends at one angle about the axis, off the axis.
          if (std::hypot(a.x, a.z) < 1e-3f || std::hypot(b.x, b.z) < 1e-3f) continue;
          if (std::abs(a.x * b.z - a.z * b.x) > 1e-5f || a.x * b.x + a.z * b.z < 0) continue;
          worst = std::max(worst, inside((a + b) * 0.5f));
        }
      EXPECT_LE(worst, allowed) << "round " << round << ", " << segments << " around";
      EXPECT_GE(m.indices.size(), previous) << "round " << round << ", " << segments << " around";
      previous = m.indices.size();
    }
  }
  // A box's thin rounding: a band of one step each side of every edge.
  PrimitiveKey box;
  box.shape = PrimitiveShape::RoundedBox;
  box.round = 0.02f;
  PrimitiveKey thick = box;
  thick.round = 0.3f;
  EXPECT_LT(BuildPrimitive(box).indices.size(), BuildPrimitive(thick).indices.size() / 4);
}

}  // namespace

// A still view keeps the pixels of its still shapes: later frames put them
// back and draw only what moves, and look just as a frame drawn whole does.
// A kept shape that changes, or a camera that moves, draws the view whole.
TEST_F(RenderMesh, StillShapesAreKeptAndPutBackUntilOneOfThemChanges) {
  Camera& cam = LookDown();
  const std::vector<MeshRenderer*> still = StillSpheres(0.1f);
  auto& ball = Shape(PrimitiveShape::Sphere, {0, 0.6f, 0}, Color::FromHex(0xe8463cff));
  ball.Object().SetLocalScale(Vec3(0.5f));
  const std::vector<std::uint8_t> whole = DrawnFrame();
  EXPECT_EQ(Renderer().Stats().viewsRestored, 0);
  int restored = 0;
  for (int f = 0; f < 12; ++f) {
    ball.Object().SetPosition({std::sin(static_cast<float>(f)) * 0.8f, 0.6f, 0});
    DrawnFrame();
    restored += Renderer().Stats().viewsRestored;
  }
  EXPECT_GT(restored, 0) << "the still spheres are put back while the ball moves";
  ball.Object().SetPosition({0, 0.6f, 0});
  const std::vector<std::uint8_t> back = DrawnFrame();
  EXPECT_EQ(Renderer().Stats().viewsRestored, 1);
  EXPECT_EQ(Renderer().Stats().meshes, 1) << "only the ball is drawn";
  EXPECT_TRUE(back == whole) << "the frame put back looks as the one drawn whole";

  still[42]->SetColor(Color::FromHex(0x3c6ee8ff));
  DrawnFrame();
  EXPECT_EQ(Renderer().Stats().viewsRestored, 0) << "a kept sphere changed";
  EXPECT_EQ(Renderer().Stats().meshes, 81);
  cam.Object().SetPosition({0, 1.25f, -4});
  DrawnFrame();
  EXPECT_EQ(Renderer().Stats().viewsRestored, 0) << "the camera moved";
}

// A camera over a field on the ground sends the ground's sprites first and
// hands them to the device before its shapes, and the rest of its sprites
// after the shapes, even one of the ground's page; the picture is the one
// the usual order draws, and its still view is never kept, nor put back when
// it was kept before. A sprite wholly behind the eye is left out.
TEST_F(RenderMesh, AGroundFirstCameraSendsItsGroundBeforeItsShapes) {
  Camera& cam = LookDown();
  SolidPage("ground", {200, 160, 90, 255});
  SolidPage("sign", {60, 90, 200, 255});
  PageSprite("ground", {0, 0, 1}, 90, 80).SetSortingLayer(-1);
  PageSprite("ground", {0.9f, 0.3f, 0.5f}, 0, 80);  // standing, of the ground's page
  PageSprite("sign", {0, 1.2f, -6}, 0, 80);         // behind the eye
  StillSpheres(0.15f);                              // wholly above the ground
  // The last of `n` frames, and how many of them were put back from kept pixels.
  auto frames = [&](int n) {
    int restored = 0;
    std::vector<std::uint8_t> px;
    for (int f = 0; f < n; ++f) {
      px = DrawnFrame();
      restored += Renderer().Stats().viewsRestored;
    }
    return std::pair{px, restored};
  };
  const auto usual = frames(12);
  EXPECT_EQ(Renderer().Stats().spriteQuads, 2) << "the sign behind the eye is left out";
  EXPECT_GT(usual.second, 0) << "the usual order keeps the still view";
  cam.groundFirst = true;
  const auto ground = frames(12);
  EXPECT_EQ(ground.second, 0) << "its view is drawn whole every frame";
  EXPECT_EQ(Renderer().Stats().spriteQuads, 2);
  EXPECT_TRUE(ground.first == usual.first) << "the same picture";

  display_.reset();
  auto recorder = std::make_unique<DrawRecorder>();
  DrawRecorder& log = *recorder;
  engine::Renderer renderer(std::move(recorder));
  renderer.AddPage("ground", 1, 1, std::vector<std::uint8_t>(4, 255));
  renderer.AddPage("sign", 1, 1, std::vector<std::uint8_t>(4, 255));
  renderer.Render();
  EXPECT_EQ(log.order, "sfms") << "ground, handed over, shapes, the sign";
  cam.groundFirst = false;
  log.order.clear();
  renderer.Render();
  EXPECT_EQ(log.order, "ms");
}

// A wash over the view drawn as a tint of what lies under it shows what the
// wash drawn as a quad over the whole view shows, over shapes, sprites, an
// additive glow and the clear colour alike, and leaves what comes after it
// in the sprites' order as it is.
TEST_F(RenderMesh, AWashTintsWhatLiesUnderItAsTheQuadWould) {
  LookDown();
  SolidPage("white", {255, 255, 255, 255});
  SolidPage("ground", {200, 160, 90, 255});
  SolidPage("sign", {60, 90, 200, 255});
  auto sprite = [&](const char* page, Vec3 at, float euler, int order, float pixels = 6) -> SpriteRenderer& {
    SpriteRenderer& r = PageSprite(page, at, euler, pixels);
    r.SetSortingOrder(order);
    return r;
  };
  sprite("ground", {0.8f, 0, 1}, 90, 0, 60);
  sprite("sign", {-1.2f, 0.3f, 0.5f}, 0, 10).SetColor({1, 1, 1, 0.5f});
  SpriteRenderer& glow = sprite("white", {-0.4f, 0.5f, 0.2f}, 0, 20);
  glow.SetAdditive(true);
  glow.SetColor({0.6f, 0.2f, 0.1f, 1});
  // Of one page, next to each other in the order, one under the wash and one over it.
  sprite("sign", {0.4f, 0.7f, 0}, 0, 40);
  sprite("sign", {1.0f, 0.6f, 0}, 0, 60);
  Shape(PrimitiveShape::Sphere, {0, 0.3f, 0.5f}, Color::FromHex(0xe8463cff)).Object().SetLocalScale(Vec3(0.5f));
  // Alone and without an outline, drawn by the single shape's program.
  MeshRenderer& plain = Shape(PrimitiveShape::Capsule, {-0.8f, 0.2f, 0.3f}, Color::FromHex(0x3c9e3cff));
  plain.Object().SetLocalScale(Vec3(0.3f));
  plain.SetOutline(false);
  // Before the camera, far wider than its view.
  SpriteRenderer& wash = sprite("white", {0, 1.0f, -3}, 15, 50);
  wash.SetDrawMode(SpriteDrawMode::Sliced);
  wash.SetSize({20, 20});
  wash.SetColor(Color::FromHex(0xffa23c60));
  const std::vector<std::uint8_t> quad = DrawnFrame();
  const int quads = Renderer().Stats().spriteQuads;
  wash.SetWash(true);
  const std::vector<std::uint8_t> tint = DrawnFrame();
  EXPECT_EQ(Renderer().Stats().spriteQuads, quads - 1) << "the wash is not drawn as a quad";
  ASSERT_EQ(quad.size(), tint.size());
  int worst = 0;
  for (std::size_t i = 0; i < quad.size(); ++i)
    worst = std::max(worst, std::abs(quad[i] - tint[i]));
  EXPECT_LE(worst, 2) << "the tint and the quad differ by rounding alone";
  wash.SetColor({1, 1, 1, 0});
  const std::vector<std::uint8_t> clear = DrawnFrame();
  wash.SetEnabled(false);
  EXPECT_TRUE(DrawnFrame() == clear) << "a wash of no colour leaves the view as it is";
}
