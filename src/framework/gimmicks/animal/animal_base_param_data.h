/*
 * Holds plain tuning values for the farm animals, with defaults set in the class. Describe binds
 * each field under its own name for the content system, and game code reads the values through
 * getters that return them unchanged. Nothing here picks between the normal and fever values or
 * between walking and chasing; that choice is left to the caller.
 */
#pragma once
// The tuning of the farm animals: how fast they walk about and chase, how
// long they pause, sleep and stay stunned, how far and how wide they look for
// fodder rolls, and how long a meal takes, each in normal and fever mode.

#include <cstdint>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"

namespace CorvatApp::Harvest {

class AnimalBaseParamData : public engine::DataAsset {
 public:
  // The LockOn values apply to the chase. By default speed and acceleration double, while the
  // turning speed rises by half, from 60 to 90.
  float agentSpeed = 0.25f;
  float agentSpeedLockOn = 0.5f;
  float agentAcceleration = 0.2f;
  float agentAccelerationLockOn = 0.4f;
  float agentAngularSpeed = 60;
  float agentAngularSpeedLockOn = 90;
  // The pause and sleep times are given as lower and upper bounds: by default 0.5 to 2 for a pause
  // and 4 to 8 for sleep.
  float waitTimeMin = 0.5f;
  float waitTimeMax = 2;
  float animalSleepTimeMin = 4;
  float animalSleepTimeMax = 8;
  float stunDuration = 3;
  // Whole numbers, unlike the other values; fever doubles the default range from 2 to 4.
  std::int32_t normalSearchRange = 2;
  std::int32_t feverSearchRange = 4;
  // Measured to one side of the centre line, so the default of 20 covers 40 degrees in all. Fever
  // starts with the same angle and widens only the range.
  float normalFiedlOfView = 20;
  float feverFiedlOfView = 20;
  float animalNormalEatTime = 5;
  float animalFeverEatTime = 2;

  float AgentSpeed() const { return agentSpeed; }
  float AgentSpeedLockOn() const { return agentSpeedLockOn; }
  float AgentAcceleration() const { return agentAcceleration; }
  float AgentAccelerationLockOn() const { return agentAccelerationLockOn; }
  float AgentAngularSpeed() const { return agentAngularSpeed; }
  float AgentAngularSpeedLockOn() const { return agentAngularSpeedLockOn; }
  float WaitTimeMin() const { return waitTimeMin; }
  float WaitTimeMax() const { return waitTimeMax; }
  float AnimalSleepTimeMin() const { return animalSleepTimeMin; }
  float AnimalSleepTimeMax() const { return animalSleepTimeMax; }
  float StunDuration() const { return stunDuration; }
  int NormalSearchRange() const { return normalSearchRange; }
  int FeverSearchRange() const { return feverSearchRange; }
  // Half-angles in degrees.
  float NormalFieldOfView() const { return normalFiedlOfView; }
  float FeverFieldOfView() const { return feverFiedlOfView; }
  float AnimalNormalEatTime() const { return animalNormalEatTime; }
  float AnimalFeverEatTime() const { return animalFeverEatTime; }

  // The strings repeat the member names exactly, including the spelling of normalFiedlOfView,
  // which differs from its getter NormalFieldOfView. A new field needs an entry here as well. None
  // is marked Required.
  static void Describe(engine::Describer<AnimalBaseParamData>& d) {
    d.Field("agentSpeed", &AnimalBaseParamData::agentSpeed);
    d.Field("agentSpeedLockOn", &AnimalBaseParamData::agentSpeedLockOn);
    d.Field("agentAcceleration", &AnimalBaseParamData::agentAcceleration);
    d.Field("agentAccelerationLockOn", &AnimalBaseParamData::agentAccelerationLockOn);
    d.Field("agentAngularSpeed", &AnimalBaseParamData::agentAngularSpeed);
    d.Field("agentAngularSpeedLockOn", &AnimalBaseParamData::agentAngularSpeedLockOn);
    d.Field("waitTimeMin", &AnimalBaseParamData::waitTimeMin);
    d.Field("waitTimeMax", &AnimalBaseParamData::waitTimeMax);
    d.Field("animalSleepTimeMin", &AnimalBaseParamData::animalSleepTimeMin);
    d.Field("animalSleepTimeMax", &AnimalBaseParamData::animalSleepTimeMax);
    d.Field("stunDuration", &AnimalBaseParamData::stunDuration);
    d.Field("normalSearchRange", &AnimalBaseParamData::normalSearchRange);
    d.Field("feverSearchRange", &AnimalBaseParamData::feverSearchRange);
    d.Field("normalFiedlOfView", &AnimalBaseParamData::normalFiedlOfView);
    d.Field("feverFiedlOfView", &AnimalBaseParamData::feverFiedlOfView);
    d.Field("animalNormalEatTime", &AnimalBaseParamData::animalNormalEatTime);
    d.Field("animalFeverEatTime", &AnimalBaseParamData::animalFeverEatTime);
  }
};

}  // namespace CorvatApp::Harvest
