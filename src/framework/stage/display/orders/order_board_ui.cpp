/*
 * Shows one order and animates its crate on two separate levels. boxParent carries the size,
 * derived from currentSize, and the punch run by tweener; boxAnimator plays the pulse and shipment
 * states, and boxRoot is put back to scale 1 when the pulse is stopped. Shipment has priority: it
 * stops the pulse, and the pulse will not start while it plays. The pool at the end creates boards
 * from a prefab, so SetInfo has to be called before the first rent.
 */
#include "framework/stage/display/orders/order_board_ui.h"

#include <algorithm>
#include <stdexcept>

#include "engine/content/database.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "framework/field/cells/field_cell_data.h"

namespace CorvatApp::Harvest {

namespace {

// Replaces the first "{0}" only, 3 being the length of that mark. A format without it comes back
// unchanged, and the value is then not shown.
std::string Format(const std::string& format, int value) {
  std::string out = format;
  const std::size_t at = out.find("{0}");
  if (at != std::string::npos) out.replace(at, 3, std::to_string(value));
  return out;
}

}  // namespace

const engine::Sprite* LoadDisplaySprite(const std::string& path) {
  if (path.empty()) return nullptr;
  engine::ContentDatabase& db = engine::ContentDatabase::Current();
  // Checked before loading, so an unknown path gives null instead of a load attempt.
  if (!db.HasAsset(path)) return nullptr;
  return db.Load<engine::Sprite>(path);
}

void OrderBoardUI::Describe(engine::Describer<OrderBoardUI>& d) {
  d.Field("canvasGroup", &OrderBoardUI::canvasGroup).Required();
  d.Field("fadeAlpha", &OrderBoardUI::fadeAlpha);
  d.Field("iconBox", &OrderBoardUI::iconBox).Required();
  d.Field("iconImg", &OrderBoardUI::iconImg).Required();
  d.Field("frameImg", &OrderBoardUI::frameImg).Required();
  d.Field("counterLeft", &OrderBoardUI::counterLeft).Required();
  d.Field("counterRight", &OrderBoardUI::counterRight).Required();
  d.Field("stampAnimator", &OrderBoardUI::stampAnimator).Required();
  d.Field("lidImg", &OrderBoardUI::lidImg).Required();
  d.Field("boxParent", &OrderBoardUI::boxParent).Required();
  d.Field("boxRoot", &OrderBoardUI::boxRoot).Required();
  d.Field("shakePunch", &OrderBoardUI::shakePunch);
  d.Field("shakeDuration", &OrderBoardUI::shakeDuration);
  d.Field("shakeVibrato", &OrderBoardUI::shakeVibrato);
  d.Field("bonusEffectSpawnPos", &OrderBoardUI::bonusEffectSpawnPos);
  d.Field("additionalScaleUnit", &OrderBoardUI::additionalScaleUnit);
  d.Field("maxSize", &OrderBoardUI::maxSize);
  d.Field("boxAnimator", &OrderBoardUI::boxAnimator).Required();
  d.Field("objectShaker", &OrderBoardUI::objectShaker).Required();
  d.Operation("Contract", &OrderBoardUI::Contract);
  d.Operation("Expand", &OrderBoardUI::Expand);
}

void OrderBoardUI::SetUp() {
  // The old punch acts on boxParent, so it is killed before SetScale writes the starting size
  // there.
  ResetTweener();
  currentSize = FieldCellData::RankMin;
  if (SimpleAnimationChanger* anim = boxAnimator.Get()) anim->StopAll();
  SetScale();
  if (engine::SceneObject* root = boxRoot.Get()) root->SetLocalScale(engine::Vec3(1, 1, 1));
  if (engine::ui::Image* lid = lidImg.Get()) lid->Object().SetActive(false);
  if (FieldObjectShaker* shaker = objectShaker.Get()) shaker->SetUp();
}

void OrderBoardUI::ResetTweener() {
  tweener.Kill(false);
  tweener = {};
}

void OrderBoardUI::SetScale() {
  if (engine::SceneObject* parent = boxParent.Get()) {
    const float steps = static_cast<float>(currentSize - 1);
    // Rank 1 is the unscaled crate and each rank above it adds one unit. With a unit of 0.25 in x
    // and y, rank 3 takes two steps and gives a scale of 1.5, 1.5, 1.
    parent->SetLocalScale(engine::Vec3(1, 1, 1) + additionalScaleUnit * steps);
  }
}

void OrderBoardUI::PlayHarvestAnimation(int size) {
  ResetTweener();
  // The crate never shrinks between SetUps: a delivery of rank 2 after rank 3 keeps 3, and rank 7
  // with maxSize 4 gives 4. The inner max keeps the upper bound at 1 or more, since std::clamp is
  // undefined when its bounds are reversed.
  currentSize = std::clamp(std::max(currentSize, size), 1, std::max(1, maxSize));
  // Set before the punch, so that it starts from the resting scale of the new size and not from
  // wherever the killed punch had left it.
  SetScale();
  if (engine::SceneObject* parent = boxParent.Get())
    tweener = engine::tween::PunchScale(*parent, shakePunch, shakeDuration, shakeVibrato, 1);
}

bool OrderBoardUI::IsPlaying(const std::string& state) const {
  SimpleAnimationChanger* changer = boxAnimator.Get();
  engine::anim::Animation* anim = changer ? changer->SimpleAnim() : nullptr;
  return anim && anim->IsPlaying(state);
}

void OrderBoardUI::PlayHarvestableAnimation(float time) {
  // Makes repeated calls harmless: a running pulse is not restarted.
  if (IsPlaying(ShipmentAnimState) || IsPlaying(HarvestableAnimState)) return;
  SimpleAnimationChanger* anim = boxAnimator.Get();
  if (!anim) return;
  // Boards given the same time pulse together, whenever each of them started.
  anim->SetTime(HarvestableAnimState, time);
  anim->Play(HarvestableAnimState);
}

void OrderBoardUI::StopHarvestableAnimation() {
  if (!IsPlaying(HarvestableAnimState)) return;
  // No null check is needed, as IsPlaying returns true only when the animator exists.
  boxAnimator.Get()->Stop(HarvestableAnimState);
  if (engine::SceneObject* root = boxRoot.Get()) root->SetLocalScale(engine::Vec3(1, 1, 1));
}

engine::rx::Observable<engine::rx::Unit> OrderBoardUI::PlayShipmentAnimation() {
  if (engine::ui::Image* lid = lidImg.Get()) lid->Object().SetActive(true);
  SimpleAnimationChanger* anim = boxAnimator.Get();
  // Without an animator the result emits at once, so a caller waiting on the shipment is not held
  // up.
  if (!anim) return engine::rx::Observable<engine::rx::Unit>::Return(engine::rx::Unit{});
  // The pulse gives way to the shipment.
  anim->Stop(HarvestableAnimState);
  // Rewinds the state, so a reused board plays its shipment from the beginning.
  anim->SetTime(ShipmentAnimState, 0);
  anim->Play(ShipmentAnimState);
  return animationWaiter.WaitAnimation(*anim, ShipmentAnimState);
}

void OrderBoardUI::SetBoxIcon(const HarvestBoxIconData::IconData* data) {
  // Null data keeps the present sprites, whereas a path that cannot be found clears the sprite to
  // null.
  if (!data) return;
  if (engine::ui::Image* box = iconBox.Get()) box->sprite = LoadDisplaySprite(data->boxIcon);
  if (engine::ui::Image* lid = lidImg.Get()) lid->sprite = LoadDisplaySprite(data->coverIcon);
}

void OrderBoardUI::SetIcon(const engine::Sprite* sprite) {
  if (engine::ui::Image* icon = iconImg.Get()) icon->sprite = sprite;
}

void OrderBoardUI::SetFrameColor(const engine::Color& color) {
  if (engine::ui::Image* frame = frameImg.Get()) frame->color = color;
}

void OrderBoardUI::SetCount(int numerator, int denominator) {
  if (engine::ui::Text* left = counterLeft.Get()) left->text = Format(CountLeftFormat, numerator);
  if (engine::ui::Text* right = counterRight.Get()) right->text = Format(CountRightFormat, denominator);
}

// The stamp object's active state doubles as the record of completion; there is no separate flag
// to keep in step.
bool OrderBoardUI::IsStamped() const {
  TweenAnimator* stamp = stampAnimator.Get();
  return stamp && stamp->Object().ActiveSelf();
}

void OrderBoardUI::SetIsCompleted(bool completed) {
  // A repeated true would otherwise replay the stamp's Show tween.
  if (IsStamped() == completed) return;
  SetCheckMark(completed);
  if (engine::ui::CanvasGroup* group = canvasGroup.Get()) group->alpha = completed ? fadeAlpha : 1.0f;
}

void OrderBoardUI::SetCheckMark(bool completed) {
  TweenAnimator* stamp = stampAnimator.Get();
  if (!stamp) return;
  if (completed) {
    // Activated before the tween starts; the other branch stops the tween first and then hides the
    // object.
    stamp->Object().SetActive(true);
    stamp->PlayTween("Show");
  } else {
    stamp->StopTween();
    stamp->Object().SetActive(false);
  }
}

engine::Vec3 OrderBoardUI::BonusEffectSpawnOffset() const {
  engine::SceneObject* spawn = bonusEffectSpawnPos.Get();
  // With no spawn point the offset is zero, which places the effect at the board's own position.
  if (!spawn) return engine::Vec3(0);
  return spawn->Position() - Object().Position();
}

void OrderBoardUI::Contract() {
  if (FieldObjectShaker* shaker = objectShaker.Get()) shaker->Contract();
}

void OrderBoardUI::Expand() {
  if (FieldObjectShaker* shaker = objectShaker.Get()) shaker->Expand();
}

OrderBoardUI& OrderBoardUIPool::CreateInstance() {
  engine::SceneObject& o = prefab.Instantiate(parent.Get());
  auto* board = o.GetComponent<OrderBoardUI>();
  // The function returns a reference and so cannot report a missing component as null; a wrong
  // template is treated as a setup error.
  if (!board) throw std::logic_error("the board template has no OrderBoardUI");
  return *board;
}

}  // namespace CorvatApp::Harvest
