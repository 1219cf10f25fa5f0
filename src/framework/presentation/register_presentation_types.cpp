/*
 * Enters the concrete component and data asset classes of the presentation, transition and menu
 * code into engine::Types, each under a string name. The function holds no state and returns
 * nothing, so its whole effect is on that registry. Abstract or code-only types have no entry
 * here: IAlphaController is an interface, TweenAnimatorPool is made in code, and Prefab is read as
 * a field through its FieldTraits.
 */
#include "framework/presentation/register_presentation_types.h"

#include "engine/content/types.h"
#include "framework/menu/event_invoker.h"
#include "framework/menu/menu_button_transition.h"
#include "framework/menu/menu_common_view.h"
#include "framework/menu/menu_items.h"
#include "framework/menu/message_dialog.h"
#include "framework/presentation/animation_helpers.h"
#include "framework/presentation/particle_effects.h"
#include "framework/presentation/renderer_helpers.h"
#include "framework/presentation/tween_animator.h"
#include "framework/presentation/view_helpers.h"
#include "framework/transition/transition_fade.h"
#include "framework/transition/transition_screen_fade_param.h"
#include "framework/transition/transition_timeline.h"
#include "framework/transition/transition_wipe.h"

namespace CorvatApp {

// Each string matches its class name but is written out by hand, so renaming a class does not
// change the name content uses. Changing a string does, and content that still carries the old
// spelling would no longer match; this holds for the unusual spellings too, such as
// "ParticleSyncSimulater".
void RegisterPresentationTypes() {
  using engine::Types;
  // TweenAnimator and TweenSequentialAnimator refer to their parts as TweenBase, which has no
  // entry of its own. The five kinds before the animators are the ones content can name to fill
  // those lists.
  Types::AddComponent<TweenFade>("TweenFade");
  Types::AddComponent<TweenMove>("TweenMove");
  Types::AddComponent<TweenRotate>("TweenRotate");
  Types::AddComponent<TweenScale>("TweenScale");
  Types::AddComponent<TweenPunchScale>("TweenPunchScale");
  Types::AddComponent<TweenAnimator>("TweenAnimator");
  Types::AddComponent<TweenSequentialAnimator>("TweenSequentialAnimator");
  Types::AddComponent<TransitionFade>("TransitionFade");
  Types::AddComponent<TransitionWipe>("TransitionWipe");
  Types::AddComponent<TransitionTimeline>("TransitionTimeline");
  Types::AddComponent<TransitionScreenFadeParam>("TransitionScreenFadeParam");
  Types::AddComponent<EventInvoker>("EventInvoker");
  Types::AddComponent<SliderDownUpEvent>("SliderDownUpEvent");
  Types::AddComponent<MenuItemSingleButton>("MenuItemSingleButton");
  Types::AddComponent<MenuItemDraggableButton>("MenuItemDraggableButton");
  Types::AddComponent<MenuItemSelector>("MenuItemSelector");
  Types::AddComponent<MenuItemSlider>("MenuItemSlider");
  Types::AddComponent<MenuSlider>("MenuSlider");
  Types::AddComponent<MenuButtonTransition>("MenuButtonTransition");
  Types::AddComponent<MenuScrollButtonTransition>("MenuScrollButtonTransition");
  Types::AddComponent<MenuCommonView>("MenuCommonView");
  Types::AddComponent<MessageDialogView>("MessageDialogView");
  Types::AddComponent<HelperSproutlingInfoDialogView>("HelperSproutlingInfoDialogView");
  Types::AddComponent<MessageDialogManager>("MessageDialogManager");
  Types::AddComponent<ParticleSyncSimulater>("ParticleSyncSimulater");
  Types::AddComponent<ParticleSimulaterController>("ParticleSimulaterController");
  Types::AddComponent<ParticleSpawner>("ParticleSpawner");
  Types::AddComponent<ParticleSpawnerFromPool>("ParticleSpawnerFromPool");
  Types::AddComponent<PreloadParticleEffectPoolHolder>("PreloadParticleEffectPoolHolder");
  Types::AddComponent<SimpleAnimationChanger>("SimpleAnimationChanger");
  Types::AddComponent<TapEffect>("TapEffect");
  Types::AddComponent<MeshFader>("MeshFader");
  Types::AddComponent<MeshFaderHolder>("MeshFaderHolder");
  Types::AddComponent<MeshTextureChanger>("MeshTextureChanger");
  Types::AddComponent<SpriteAlphaController>("SpriteAlphaController");
  Types::AddComponent<ModelPointHolder>("ModelPointHolder");
  Types::AddComponent<TapEffectView>("TapEffectView");
  Types::AddComponent<SwoonEffectInitializer>("SwoonEffectInitializer");
  Types::AddComponent<SimplePrefabSpawner>("SimplePrefabSpawner");
  Types::AddComponent<ObjectSpawner>("ObjectSpawner");
  Types::AddComponent<SimpleEventReceiver>("SimpleEventReceiver");
  // Data assets go through AddAsset because they are not components on a scene object. SpriteData,
  // for example, derives from engine::DataAsset and only carries a list of sprites.
  Types::AddAsset<AnimationClipData>("AnimationClipData");
  Types::AddAsset<SpriteData>("SpriteData");
}

}  // namespace CorvatApp
