/*
 * Turns a model's data into scene objects: joints first, in list order, then the parts hung on
 * them by name, then a shadow on the root. ModelView runs this at most once, at its creation or
 * when a model is first set afterwards. Joints are later found by searching the object tree, as
 * the name table lasts only for the build.
 */
#include "engine/render/model.h"

#include <map>

#include "engine/content/describe.h"
#include "engine/core/log.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"

namespace engine {

void ModelJoint::Describe(Describer<ModelJoint>& d) {
  d.Field("name", &ModelJoint::name);
  d.Field("parent", &ModelJoint::parent);
  d.Field("position", &ModelJoint::position);
  d.Field("rotation", &ModelJoint::rotation);
  d.Field("scale", &ModelJoint::scale);
}

void ModelPart::Describe(Describer<ModelPart>& d) {
  d.Field("joint", &ModelPart::joint);
  d.Field("shape", &ModelPart::shape);
  d.Field("position", &ModelPart::position);
  d.Field("rotation", &ModelPart::rotation);
  d.Field("scale", &ModelPart::scale);
  d.Field("color", &ModelPart::color);
  d.Field("material", &ModelPart::material);
  d.Field("sprite", &ModelPart::sprite);
  d.Field("outline", &ModelPart::outline);
}

void Model::Describe(Describer<Model>& d) {
  d.Field("joints", &Model::joints);
  d.Field("parts", &Model::parts);
  d.Field("shadowSize", &Model::shadowSize);
}

void Model::Build(SceneObject& root) const {
  std::map<std::string, SceneObject*, std::less<>> byName;
  for (const ModelJoint& j : joints) {
    SceneObject* parent = &root;
    if (!j.parent.empty()) {
      auto it = byName.find(j.parent);
      // A parent must stand earlier in the list; otherwise the joint is still built, under the
      // root.
      if (it == byName.end()) {
        Log::Error("{}: joint '{}' names the parent '{}', which comes later or not at all", AssetPath(), j.name,
                   j.parent);
      } else {
        parent = it->second;
      }
    }
    SceneObject& o = SceneObject::Create(j.name, parent);
    o.SetLocalPosition(j.position);
    o.SetLocalRotation(j.rotation);
    o.SetLocalScale(j.scale);
    // A repeated name replaces the entry, so later children and all parts go to the newer object.
    byName[j.name] = &o;
  }
  int index = 0;
  for (const ModelPart& p : parts) {
    SceneObject* parent = &root;
    if (!p.joint.empty()) {
      auto it = byName.find(p.joint);
      if (it != byName.end())
        parent = it->second;
      else
        Log::Error("{}: a part hangs on the unknown joint '{}'", AssetPath(), p.joint);
    }
    // The index runs across the whole model: a third part, on Head, is named "Head.2".
    SceneObject& o = SceneObject::Create(fmt::format("{}.{}", p.joint, index++), parent);
    o.SetLocalPosition(p.position);
    o.SetLocalRotation(p.rotation);
    o.SetLocalScale(p.scale);
    o.SetLayer(root.Layer());
    auto& r = o.AddComponent<MeshRenderer>();
    r.SetShape(p.shape);
    r.SetColor(p.color);
    r.SetSharedMaterial(p.material);
    r.SetSprite(p.sprite);
    r.SetOutline(p.outline);
  }
  // Both sides must be positive, so [0.9, 0] gives no shadow.
  if (shadowSize.x > 0 && shadowSize.y > 0) {
    auto& shadow = root.AddComponent<BlobShadow>();
    shadow.SetSize(shadowSize);
  }
}

void ModelView::Describe(Describer<ModelView>& d) {
  d.Field("model", &ModelView::model_).Required();
}

void ModelView::SetModel(const Model* m) {
  model_ = m;
  if (created_) OnCreate();
}

void ModelView::OnCreate() {
  created_ = true;
  // Without a model built_ stays false, so a later SetModel can still build; once it is true, a
  // new model changes only the stored pointer.
  if (built_ || !model_) return;
  built_ = true;
  model_->Build(Object());
}

SceneObject* ModelView::Joint(std::string_view name) const {
  // Joints nest; search the whole subtree, nearest first.
  std::vector<SceneObject*> open{&Object()};
  // The list grows while it is read, hence the index; taking it in order visits the tree level by
  // level. Part objects can match too, but the view's own object cannot.
  for (std::size_t i = 0; i < open.size(); ++i) {
    SceneObject* o = open[i];
    if (o != &Object() && o->Name() == name) return o;
    for (std::size_t c = 0; c < o->ChildCount(); ++c)
      open.push_back(&o->Child(c));
  }
  return nullptr;
}

}  // namespace engine
