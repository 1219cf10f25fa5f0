#pragma once
// Frames the field camera on the stage being played. The camera is authored
// for the largest field; a smaller one is framed as closely, so that its
// crops are as large on screen, by bringing the camera in along its line of
// sight towards the field's centre, never nearer than `nearestScale` of the
// authored distance. On a screen narrower than the authored shape the view is
// widened to keep its width (the camera's rect solver), so there the field's
// width alone decides.

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
template <class T>
class Describer;
}

namespace CorvatApp::Harvest {

class StageData;

class StageCameraFitter : public engine::Component {
 public:
  // The field, in cells, that the authored position frames.
  engine::Vec2 authoredFieldSize{16, 12};
  float authoredAspect = 16.0f / 9.0f;
  float nearestScale = 0.7f;

  // The share of the authored distance at which a field of that size is
  // framed, on a screen of that shape (width over height).
  float DistanceScale(const StageData& stageData, float screenAspect) const;
  void SetUp(const StageData& stageData);

  void OnStart() override;
  static void Describe(engine::Describer<StageCameraFitter>& d);

 private:
  bool captured = false;
  engine::Vec3 authoredPosition{0};
};

}  // namespace CorvatApp::Harvest
