/*
 * Swaps a model's face texture at the start and stop of a timeline clip, doing nothing when the
 * changer is gone.
 */
#include "framework/sound/timeline_face_changer.h"

namespace CorvatApp {

void TimelinePlayableChangeFace::OnControlStart() {
  if (MeshTextureChanger* changer = textureChanger.Get(); changer && inTexture) changer->ChangeTexture(inTexture);
}

void TimelinePlayableChangeFace::OnControlStop() {
  if (MeshTextureChanger* changer = textureChanger.Get(); changer && outTexture) changer->ChangeTexture(outTexture);
}

}  // namespace CorvatApp
