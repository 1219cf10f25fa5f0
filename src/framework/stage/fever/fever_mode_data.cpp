/*
 * Resets a play's fever state and starts each fever, writing the duration before the mode so that
 * whoever reacts to Fever finds the time set.
 */
#include "framework/stage/fever/fever_mode_data.h"

#include <algorithm>

#include "framework/stage/stage_records.h"

namespace CorvatApp::Harvest {

void FeverModeData::SetUp() {
  SetFeverPoint(0);
  SetLeftTime(0);
  SetFeverMode(Mode::Normal);
  feverCount = 0;
}

void FeverModeData::DoFeverMode(float duration) {
  SetLeftTime(duration);
  SetFeverPoint(FeverPointMin);
  SetFeverMode(Mode::Fever);
  feverCount = std::min(feverCount + 1, FeverCountMax);
  StageRecorder::Current().AddFeverCount();
}

}  // namespace CorvatApp::Harvest
