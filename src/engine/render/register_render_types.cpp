/*
 * Enters the drawing types in the Types registry, components and assets through separate calls,
 * each under a string name.
 */
#include "engine/render/register_render_types.h"

#include "engine/content/types.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/color_grading_volume.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

void RegisterRenderTypes() {
  Types::AddComponent<Camera>("Camera");
  Types::AddComponent<SpriteRenderer>("SpriteRenderer");
  Types::AddComponent<MeshRenderer>("MeshRenderer");
  // The name is given apart from the C++ type, so a class can be renamed without changing its
  // string. ModelView is entered as a component, Model below as an asset.
  Types::AddComponent<ModelView>("ModelView");
  Types::AddComponent<BlobShadow>("BlobShadow");
  Types::AddComponent<ColorGradingVolume>("ColorGradingVolume");
  Types::AddAsset<Sprite>("Sprite");
  Types::AddAsset<Material>("Material");
  Types::AddAsset<Model>("Model");
}

}  // namespace engine
