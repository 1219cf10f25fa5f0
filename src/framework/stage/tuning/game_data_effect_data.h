/*
 * Carries the timings as plain data assets: public fields with defaults, read through getters that
 * return them unchanged. Each class binds its fields by name in Describe, through which the
 * content system reaches them. The lava record inherits the drop record's fall settings and adds
 * one speed of its own.
 */
#pragma once
// Presentation timing of the hazards: the warning before one arrives, the fall
// of coconuts and drops, and the spread of lava.

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"
#include "engine/tween/ease.h"

namespace CorvatApp::Harvest {

class GameDataEffectTimeData : public engine::DataAsset {
 public:
  float spawnDelay = 3;
  float duration = 0.5f;
  int loopCount = 8;
  engine::tween::Ease easeType = engine::tween::Ease::Linear;

  float SpawnDelay() const { return spawnDelay; }
  float Duration() const { return duration; }
  int LoopCount() const { return loopCount; }
  engine::tween::Ease EaseType() const { return easeType; }

  static void Describe(engine::Describer<GameDataEffectTimeData>& d) {
    d.Field("spawnDelay", &GameDataEffectTimeData::spawnDelay);
    d.Field("duration", &GameDataEffectTimeData::duration);
    d.Field("loopCount", &GameDataEffectTimeData::loopCount);
    d.Field("easeType", &GameDataEffectTimeData::easeType);
  }
};

class GameDataDropEffectData : public engine::DataAsset {
 public:
  float dropHeight = 10;
  float dropPosY = 0;
  float dropSpeed = 10;
  // InQuart starts slowly and speeds up: halfway through the time, only 0.5^4, or one sixteenth,
  // of the way is covered.
  engine::tween::Ease easeType = engine::tween::Ease::InQuart;

  float DropHeight() const { return dropHeight; }
  float DropPosY() const { return dropPosY; }
  float DropSpeed() const { return dropSpeed; }
  engine::tween::Ease EaseType() const { return easeType; }

  // A template, because the lava record passes in a Describer of its own type, which a parameter
  // fixed to this class would not accept.
  template <class T>
  static void Describe(engine::Describer<T>& d) {
    d.Field("dropHeight", &GameDataDropEffectData::dropHeight);
    d.Field("dropPosY", &GameDataDropEffectData::dropPosY);
    d.Field("dropSpeed", &GameDataDropEffectData::dropSpeed);
    d.Field("easeType", &GameDataDropEffectData::easeType);
  }
};

class GameDataLavaEffectData : public GameDataDropEffectData {
 public:
  float spreadSpeed = 1;

  float SpreadSpeed() const { return spreadSpeed; }

  static void Describe(engine::Describer<GameDataLavaEffectData>& d) {
    // Describes the inherited fall fields; without this call only spreadSpeed would be bound for
    // lava.
    GameDataDropEffectData::Describe(d);
    d.Field("spreadSpeed", &GameDataLavaEffectData::spreadSpeed);
  }
};

}  // namespace CorvatApp::Harvest
