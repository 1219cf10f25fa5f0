#include "framework/stage/stage_records.h"

namespace CorvatApp::Harvest {

namespace {
class NullRecorder final : public StageRecorder {
 public:
  void AddHarvestData(TypeDataID) override {}
  bool IsAllHarvestItemFlag() const override { return false; }
  void AddFeverCount() override {}
  int GameFeverCount() const override { return 0; }
  bool IsUnlocked(StageAchievement) const override { return false; }
  void Unlock(StageAchievement, int) override {}
  void PlayOneShotSE(const char*) override {}
};

NullRecorder nullRecorder;
StageRecorder* installed = nullptr;
}  // namespace

StageRecorder& StageRecorder::Current() {
  return installed ? *installed : nullRecorder;
}

// Only the pointer is kept, so the caller must keep the recorder alive while installed and can
// reinstall the returned one afterwards.
StageRecorder* StageRecorder::Install(StageRecorder* recorder) {
  StageRecorder* previous = installed;
  installed = recorder;
  return previous;
}

}  // namespace CorvatApp::Harvest
