#pragma once
// Lends out the shadows that mark a falling hazard's landing cell on the
// ground, from its warning until it lands.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "framework/presentation/prefab.h"
#include "framework/presentation/view_helpers.h"

namespace engine {
template <class T>
class Describer;
}

namespace CorvatApp::Harvest {

class FieldDropShadowSpawner : public engine::Component {
 public:
  static inline const engine::Vec3 DropShadowScale{0.6f, 0.6f, 1.0f};
  // How far a shadow floats above its cell.
  static constexpr float OffsetY = 0.02f;

  Prefab prefab;
  std::string layerName = "FieldGameObject";

  // Every play: every shadow lent out goes back.
  void SetUp() { Clear(); }
  void Initialize();
  // A shadow over `position`, `size` cells across.
  engine::SceneObject* Rent(engine::Vec3 position, int size);
  void Return(engine::SceneObject& obj);
  void Clear();

  std::size_t RentalCount() const { return rentalList.size(); }

  static void Describe(engine::Describer<FieldDropShadowSpawner>& d);

 private:
  std::vector<engine::Ref<engine::SceneObject>> rentalList;
  GameObjectPool pool;
};

}  // namespace CorvatApp::Harvest
