/*
 * Puts a game player's character under the view, then moves, turns, freezes and spins it. Spawn
 * builds the model from the bundle and Initialize adopts one already there; both end in TakeModel,
 * which fills the references the other methods work through. Those references are checked at use,
 * so a missing model or part just drops that piece of the work. SetUp and SpinPunch both go
 * through ResetTweener first, so a view has at most one spin sequence at a time.
 */
#include "framework/players/character/player_model_view.h"

#include <algorithm>

#include "engine/content/database.h"
#include "engine/content/object_tree.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/model.h"
#include "engine/scene/scene_object.h"
#include "framework/asset_bundle_manager.h"
#include "framework/players/character/playable_character_binder.h"
#include "framework/players/character/player_motion.h"
#include "framework/save/game_data_repository.h"

namespace CorvatApp::Harvest {

engine::Quat PlayerModelView::StartQuaternion() {
  return glm::angleAxis(glm::radians(180.0f), engine::Vec3(0, 1, 0));
}

bool PlayerModelView::Spawn(int gamePlayerID) {
  GameDataRepository* progress = GameDataRepository::Instance();
  PlayableCharacterBinder* binder = PlayableCharacterBinder::Instance();
  if (!progress || !binder) {
    engine::Log::Error("player model: no progress or character binder to spawn game player {}", gamePlayerID);
    return false;
  }
  const auto& avatars = progress->PlayerAvatar();
  // The range is checked on the signed number, because a negative one cast to size_t would become
  // a huge index.
  if (gamePlayerID < 0 || gamePlayerID >= static_cast<int>(avatars.size())) {
    engine::Log::Error("player model: there is no game player {}", gamePlayerID);
    return false;
  }
  int avatar = avatars[static_cast<std::size_t>(gamePlayerID)];
  // A saved number outside the catalogue (an edited or foreign save) shows
  // the first character rather than no player at all.
  const PlayableCharacterDataList* catalogue = binder->DataList();
  // The limit is the smaller of the catalogue's size and the four bindings: with three characters
  // avatar 3 becomes 0, with five characters avatar 4 does. Without a catalogue the number passes
  // unchanged.
  if (catalogue && (avatar < 0 || avatar >= std::min(catalogue->Count(), PlayableCharacterBindDataList::BindCount))) {
    engine::Log::Warning("player model: game player {} has the unknown avatar {}; showing the first", gamePlayerID,
                         avatar);
    avatar = 0;
  }
  const std::string& name = binder->GetData(avatar).FileName();
  BundlePtr bundle = AssetBundleManager::LoadAssetBundleSync(AssetBundleName);
  // A missing bundle and a missing entry both end as nullopt, so one check covers them.
  std::optional<std::string> bytes = bundle ? bundle->Read(name) : std::nullopt;
  if (!bytes) {
    engine::Log::Error("player model: the bundle '{}' has no model '{}'", AssetBundleName, name);
    return false;
  }
  // The view only points into `bytes`, which must stay alive and unchanged until the tree has been
  // read.
  std::string_view in = *bytes;
  engine::content::Node tree = engine::content::Node::Read(in);
  engine::ObjectTemplate base(name, std::move(tree), &engine::ContentDatabase::Current());
  TakeModel(base.Instantiate(&Object()));
  return true;
}

void PlayerModelView::Initialize() {
  for (std::size_t i = 0; i < Object().ChildCount(); ++i) {
    engine::SceneObject& child = Object().Child(i);
    // A PlayerAnimation is what marks a child as the model. The first such child is taken; with
    // none, the references stay as they were.
    if (child.GetComponentInChildren<PlayerAnimation>(true)) {
      TakeModel(child);
      return;
    }
  }
}

void PlayerModelView::TakeModel(engine::SceneObject& made) {
  model = &made;
  rigidBody = made.GetComponent<engine::RigidBody>();
  // This has to be read before SetState freezes the body. Read afterwards, FreezeAll would become
  // the default and the player would stay frozen when playable again. A model without a body
  // leaves the earlier value in place.
  if (engine::RigidBody* body = rigidBody.Get()) defaultConstraints = body->Constraints();
  animator = made.GetComponentInChildren<PlayerAnimation>(true);
  if (PlayerAnimation* anim = animator.Get()) anim->Initialize();
  pointHolder = made.GetComponentInChildren<ModelPointHolder>(true);
  // The model's joints exist only once it is built, so points that the
  // template could not name are bound here to the joints of their names.
  if (ModelPointHolder* holder = pointHolder.Get(); holder && holder->pointData.empty()) {
    for (engine::ModelView* view : made.GetComponentsInChildren<engine::ModelView>(true)) {
      if (engine::SceneObject* top = view->Joint("HeadTop"))
        holder->pointData.push_back({ModelPointHolder::Point::HeadTop, top});
      if (engine::SceneObject* root = view->Joint("MeshRoot"))
        holder->pointData.push_back({ModelPointHolder::Point::MeshRoot, root});
      // The search ends at the first view that gives either point. If that view has only HeadTop,
      // MeshRoot() falls back to the holder's own object.
      if (!holder->pointData.empty()) break;
    }
  }
  faceChanger = made.GetComponentInChildren<PlayerFaceChanger>(true);
}

engine::SceneObject* PlayerModelView::MeshRoot() const {
  ModelPointHolder* holder = pointHolder.Get();
  if (!holder) return nullptr;
  engine::SceneObject* point = holder->GetPoint(ModelPointHolder::Point::MeshRoot);
  return point ? point : &holder->Object();
}

void PlayerModelView::SetState(const engine::rx::Observable<bool>& isPlayable) {
  // Dropping the former subscription keeps two streams from setting the constraints in turn. The
  // body is looked up when a value arrives, so a model taken later is reached only by the next
  // change.
  stateSubscription.Clear();
  isPlayable.DistinctUntilChanged().Subscribe(stateSubscription, [this](bool playable) {
    if (engine::RigidBody* body = rigidBody.Get())
      body->SetConstraints(playable ? defaultConstraints : engine::constraints::FreezeAll);
  });
}

void PlayerModelView::SetUp(const engine::Vec3& spawnPos) {
  // The running spin has to stop before the model is placed, or its next update would write over
  // the position and rotation set below.
  ResetTweener();
  engine::SceneObject* m = model.Get();
  if (!m) return;
  m->SetLocalRotation(StartQuaternion());
  m->SetLocalPosition(spawnPos);
  moveVec = engine::Vec3(0);
  if (engine::RigidBody* body = rigidBody.Get()) body->SetVelocity(engine::Vec3(0));
  // A spin cut short can leave the root partly turned. glm's constructor takes w first, so (1, 0,
  // 0, 0) is no rotation.
  if (engine::SceneObject* root = MeshRoot()) root->SetLocalRotation(engine::Quat(1, 0, 0, 0));
  if (PlayerAnimation* anim = animator.Get()) anim->SetUp();
  if (PlayerFaceChanger* face = faceChanger.Get()) face->ChangeFace(PlayerFaceChanger::FaceDefault);
}

void PlayerModelView::Rotate(const engine::Vec3& direction) {
  engine::SceneObject* m = model.Get();
  if (!m) return;
  engine::Quat next;
  // The product is a share of the remaining angle, not a number of degrees. With turnSpeed 1 and a
  // step of 0.02 s, a gap of 90 degrees closes by 1.8, and later steps get smaller.
  if (PlayerMotion::TurnStep(m->Rotation(), direction, turnSpeed * engine::Time::Delta(), next)) m->SetRotation(next);
}

void PlayerModelView::Move(const engine::Vec3& direction) {
  // The vector is recorded even when there is no body to push. At moveSpeed 100 a direction of (1,
  // 0, 0) gives (100, 0, 0).
  moveVec = PlayerMotion::MoveForce(direction, moveSpeed);
  if (engine::RigidBody* body = rigidBody.Get()) body->AddForce(moveVec);
}

void PlayerModelView::SpinPunch() {
  ResetTweener();
  engine::SceneObject* m = model.Get();
  engine::SceneObject* root = MeshRoot();
  if (!m || !root) return;
  engine::Random& random = engine::Random::Visual();
  const float r1 = random.Range(-1.0f, 1.0f);
  const float r2 = random.Range(-1.0f, 1.0f);
  const engine::Quat start = root->LocalRotation();
  // The callbacks hold a Ref and look the object up each time, since the root may be gone before
  // the tween ends.
  engine::Ref<engine::SceneObject> spun(root);
  engine::tween::Tween spin = engine::tween::Value(this, 0, SpinEulerY, SpinDuration, [spun, start](float y) {
                                if (engine::SceneObject* o = spun.Get())
                                  o->SetLocalRotation(start * glm::angleAxis(glm::radians(y), engine::Vec3(0, 1, 0)));
                              }).SetEase(SpinEase);
  tweenSequence = engine::tween::Sequence(this);
  tweenSequence
      .Append(engine::tween::PunchPosition(*m, PlayerMotion::PunchVector(r1, r2, PunchForce), PunchDuration, 10, 1))
      .Join(spin)
      .OnComplete([spun] {
        // 720 degrees is two full turns and ends at `start`. Setting no rotation here also clears
        // a slant that `start` took over from an interrupted spin.
        if (engine::SceneObject* o = spun.Get()) o->SetLocalRotation(engine::Quat(1, 0, 0, 0));
      });
}

void PlayerModelView::ResetTweener() {
  if (tweenSequence.IsActive()) tweenSequence.Kill();
  // The empty handle makes IsSpinning() false.
  tweenSequence = {};
}

void PlayerModelView::Describe(engine::Describer<PlayerModelView>& d) {
  d.Field("moveSpeed", &PlayerModelView::moveSpeed);
  d.Field("turnSpeed", &PlayerModelView::turnSpeed);
  d.Operation("Initialize", &PlayerModelView::Initialize);
  d.Operation("SpinPunch", &PlayerModelView::SpinPunch);
}

}  // namespace CorvatApp::Harvest
