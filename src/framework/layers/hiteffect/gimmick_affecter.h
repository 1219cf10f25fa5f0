#pragma once
// A hazard's strike. Boars, falling coconuts and lava grounds are affecters;
// the item layers and the objects they strike apply it to a cell, players and
// animals to themselves when a moving hazard touches them.

#include <cstdint>

#include "engine/core/math.h"
#include "framework/stage/tuning/game_data_gimmick_data.h"

namespace CorvatApp::Harvest {

enum class GimmickEffectType : std::int32_t { Stun = 0 };

class IGimmickAffecter {
 public:
  virtual GameDataGimmickDataBase::GimmickType GimmickType() const = 0;
  virtual GimmickEffectType EffectType() const = 0;

 protected:
  ~IGimmickAffecter() = default;
};

// A hazard strikes the cell at `affectOffset`, coming from `affecterPos`.
class ICellGimmickApplyer {
 public:
  virtual void ApplyGimmick(const IGimmickAffecter& affecter, engine::Vec2i affectOffset, engine::Vec3 affecterPos) = 0;

 protected:
  ~ICellGimmickApplyer() = default;
};

// A moving hazard touches a player or an animal.
class ICollisionGimmickApplyer {
 public:
  virtual void ApplyGimmick(const IGimmickAffecter& affecter, engine::Vec3 affecterPos) = 0;

 protected:
  ~ICollisionGimmickApplyer() = default;
};

}  // namespace CorvatApp::Harvest
