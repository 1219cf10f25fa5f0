/*
 * Ties the names content uses for animation and camera types to their C++ classes, all in one
 * function.
 */
#include "engine/anim/register_anim_types.h"

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/anim/timeline_player.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/confiner_volume.h"
#include "engine/camera/virtual_camera.h"
#include "engine/content/types.h"

namespace engine {

void RegisterAnimTypes() {
  Types::AddAsset<anim::AnimationClip>("AnimationClip");
  Types::AddAsset<anim::Timeline>("Timeline");
  // The strings are the names content spells out, so a class can be renamed freely, while changing
  // a string breaks the content that uses it.
  Types::AddComponent<anim::Animation>("Animation");
  Types::AddComponent<anim::Animator>("Animator");
  Types::AddComponent<anim::TimelinePlayer>("TimelinePlayer");
  Types::AddComponent<anim::ParticleSystem>("ParticleSystem");
  Types::AddComponent<camera::VirtualCamera>("VirtualCamera");
  Types::AddComponent<camera::ConfinerVolume>("ConfinerVolume");
  Types::AddComponent<camera::CameraBrain>("CameraBrain");
}

}  // namespace engine
