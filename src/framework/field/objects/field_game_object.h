#pragma once
// The scene objects that stand on the field grid. Every object a creator
// places derives from FieldGameObject; the ones a player can carry derive
// from FieldGameObjectPickupable. The capability interfaces below are tested
// with a type check and never required.

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "framework/field/cells/field_cell_data.h"
#include "framework/field/geometry/panel_edge.h"
#include "framework/presentation/renderer_helpers.h"
#include "framework/presentation/tween_animator.h"

namespace CorvatApp::Harvest {

class FieldItemData;

// The callbacks of an object while a player carries it.
class IPickupableobject {
 public:
  virtual void OnPickUp() = 0;
  virtual void OnPutDown() = 0;
  // `rotAngle` is the quarter turn in degrees, plus or minus 90.
  virtual void OnRotate(int rotAngle) = 0;

 protected:
  ~IPickupableobject() = default;
};

// An object that breaks up its own panels instead of going at once when its block is removed.
class IDestroyPanel {
 public:
  virtual void DestroyPanel() = 0;

 protected:
  ~IDestroyPanel() = default;
};

// An object that shows its cell's freeze state.
class IFreezableObj {
 public:
  virtual FreezeCondition::State FreezeState() const = 0;
  virtual void Frost(FreezeCondition::State state) = 0;

 protected:
  ~IFreezableObj() = default;
};

// An object with one edge sprite per covered cell; `offset` is (column, row) within its block.
class IEdgePanel {
 public:
  virtual void SetPanel(engine::Vec2i offset, PanelEdge edge) = 0;

 protected:
  ~IEdgePanel() = default;
};

class FieldGameObject : public engine::Component {
 public:
  // Both may be absent.
  engine::Ref<TweenSequentialAnimator> animator;
  engine::Ref<engine::NavMeshObstacle> obstacle;

  // The side of the block the object was made for, 1 to RankMax.
  int Rank() const { return rank_; }
  void SetRank(int rank) { rank_ = rank; }
  TweenSequentialAnimator* Animator() const { return animator.Get(); }

  virtual void Initialize() {}
  // The appearance pop: the animator's "Show" entries, at once.
  virtual void ShowAnimation();
  // Pooled objects override this to go back to their factory.
  virtual void DestroySelf();

  // The farm animals steer around an enabled obstacle.
  void SetObstacleEnable(bool isEnable);

  static constexpr const char* ShowTweenName = "Show";

  static void Describe(engine::Describer<FieldGameObject>& d);

 protected:
  template <class T>
  static void DescribeBase(engine::Describer<T>& d) {
    d.Field("animator", &FieldGameObject::animator);
    d.Field("obstacle", &FieldGameObject::obstacle);
  }

 private:
  int rank_ = FieldCellData::RankMin;
};

class FieldGameObjectPickupable : public FieldGameObject, public IPickupableobject {
 public:
  engine::Ref<SpriteAlphaController> alphaController;

  // Stops the pop where it stands, back to scale one, no obstacle, sprites half seen.
  void OnPickUp() override;
  void OnPutDown() override;
  void OnRotate(int) override {}

  static void Describe(engine::Describer<FieldGameObjectPickupable>& d);

 protected:
  template <class T>
  static void DescribePickupable(engine::Describer<T>& d) {
    DescribeBase(d);
    d.Field("alphaController", &FieldGameObjectPickupable::alphaController).Required();
  }
};

// Where the factory-based creators take their objects from (pools, in the
// item layers' factories).
class FieldGameObjectFactory : public engine::Component {
 public:
  // An object ready to be placed, its rank and scale set.
  virtual FieldGameObject* Create(const FieldItemData* item, int rank) = 0;
  virtual void Return(FieldGameObject& fieldObj) = 0;
  // Once per stage scene, from its creator, before the first object is made.
  virtual void Initialize() {}
};

}  // namespace CorvatApp::Harvest
