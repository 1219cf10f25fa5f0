#pragma once
// A character or prop written as data: a tree of named joints, and rounded
// shapes hung on them, each with its own offset, rotation, scale and colour.
// Instantiating builds one scene object per joint (so that animation moves
// joints by name) with the shapes as children, and a soft shadow under it.
//
//   type: Model
//   joints:
//     - { name: Body, position: [0, 0.5, 0] }
//     - { name: Head, parent: Body, position: [0, 0.6, 0] }
//   parts:
//     - { joint: Body, shape: { shape: Capsule, length: 1.4 }, scale: [0.8, 0.5, 0.8], color: "#f6f1e4" }
//     - { joint: Head, shape: { shape: Face }, position: [0, 0, -0.46], sprite: Art/Faces/Smile }
//   shadowSize: [0.9, 0.6]

#include <string>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace engine {

class Material;
class SceneObject;
class Sprite;
template <class T>
class Describer;

struct ModelJoint {
  static void Describe(Describer<ModelJoint>& d);
  std::string name;
  std::string parent;  // empty: under the model's root
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1};
};

struct ModelPart {
  static void Describe(Describer<ModelPart>& d);
  std::string joint;  // empty: the model's root
  PrimitiveKey shape;
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1};
  Color color{1, 1, 1, 1};
  const Material* material = nullptr;
  const Sprite* sprite = nullptr;  // a face's picture
  bool outline = true;
};

class Model final : public DataAsset {
 public:
  static void Describe(Describer<Model>& d);

  std::vector<ModelJoint> joints;
  std::vector<ModelPart> parts;
  Vec2 shadowSize{0, 0};  // world units across x and z; zero: no shadow

  // Builds the model's objects under `root`, which keeps its own transform.
  void Build(SceneObject& root) const;
};

// Builds its model when created, so a template or scene can carry one.
class ModelView final : public Component {
 public:
  static void Describe(Describer<ModelView>& d);
  const Model* GetModel() const { return model_; }
  // Set after creation, the model is built at once; a model is built only once.
  void SetModel(const Model* m);
  // The object of a joint by name, or null.
  SceneObject* Joint(std::string_view name) const;

  void OnCreate() override;

 private:
  const Model* model_ = nullptr;
  bool created_ = false;
  bool built_ = false;
};

}  // namespace engine
