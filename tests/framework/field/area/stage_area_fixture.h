#pragma once
// A stage's screen as the playable area sees it, fed by the platform's real
// input queue: a camera looking down at the field from behind, and a canvas
// laid out for 1920 x 1080 (matching width and height halfway) with the
// playable rectangle (the whole canvas but a 100-unit strip along the top),
// the order board (a 200-unit strip along the bottom, 10 % in from each side)
// and a 100 x 100 button in the playable rectangle's upper left corner.

#include <cmath>

#include "engine/input/input_fixture.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_bridge.h"
#include "engine/ui/rect_transform.h"
#include "framework/field/area/field_playable_area.h"

namespace testing_support {

class StageAreaTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    Resize(1000, 500);
    engine::ui::InstallUi();

    engine::SceneObject& cam = engine::SceneObject::Create("MainCamera");
    cam.SetPosition({0, 8, -6});
    cam.SetLocalEuler({55, 0, 0});
    camera_ = &cam.AddComponent<engine::Camera>();
    camera_->fieldOfView = 40;

    canvas_ = &engine::SceneObject::Create("Canvas");
    canvas_->AddComponent<engine::ui::RectTransform>();
    canvas_->AddComponent<engine::ui::Canvas>();
    canvas_->AddComponent<engine::ui::CanvasScaler>();
    playable_ = &Rect("Playable", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -50}, {0, -100});
    order_ = &Rect("OrderBoard", {0.1f, 0}, {0.9f, 0}, {0.5f, 0}, {0, 0}, {0, 200});
    engine::ui::RectTransform& button = Rect("Button", {0, 1}, {0, 1}, {0, 1}, {0, -100}, {100, 100});
    button.Object().AddComponent<engine::ui::Image>();

    engine::SceneObject& field = engine::SceneObject::Create("Field");
    area_ = &field.AddComponent<CorvatApp::Harvest::FieldPlayableArea>();
    area_->mainCamera = camera_;
    area_->playableRect = playable_;
    area_->orderRect = order_;
    area_->worldFieldArea = {-4, -3, 8, 6};
    Frames(1);  // lays the canvas out
  }
  void TearDown() override {
    engine::Screen::Reset();
    InputTest::TearDown();
  }

  // The screen (and the platform's surface) in pixels.
  void Resize(int width, int height) {
    engine::Screen::SetSurface(width, height, Touches().Dpi());
    Input().SetScreenSize(width, height);
  }
  float Width() const { return static_cast<float>(engine::Screen::Width()); }
  float Height() const { return static_cast<float>(engine::Screen::Height()); }
  // Pixels per canvas unit on the current screen.
  float Scale() const { return std::sqrt(Width() / 1920.0f * (Height() / 1080.0f)); }
  // Pixels to the fractions of the screen that injection takes.
  engine::Vec2 At(engine::Vec2 pixels) const { return {pixels.x / Width(), pixels.y / Height()}; }

  engine::ui::RectTransform& Rect(const char* name, engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 pivot,
                                  engine::Vec2 position, engine::Vec2 size) {
    engine::SceneObject& o = engine::SceneObject::Create(name, canvas_);
    auto& rt = o.AddComponent<engine::ui::RectTransform>();
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.pivot = pivot;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return rt;
  }

  engine::Camera* camera_ = nullptr;
  engine::SceneObject* canvas_ = nullptr;
  engine::ui::RectTransform* playable_ = nullptr;
  engine::ui::RectTransform* order_ = nullptr;
  CorvatApp::Harvest::FieldPlayableArea* area_ = nullptr;
};

}  // namespace testing_support
