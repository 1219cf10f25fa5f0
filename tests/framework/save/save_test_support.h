/*
 * Runs real saves and loads in a temporary folder and lets a test steer time and disk errors. The
 * first call of Manager() builds the manager on the fixture's pool, clock and file system; SaveNow
 * and LoadNow then start an operation, drain the pool and return the published result. While
 * failOn names an operation, the matching file call throws SaveIoError and the others still reach
 * the disk. TearDown compares the errors logged with those announced through ExpectErrors.
 */
#pragma once
// A save folder of its own for each test, a worker, a play-time clock the
// test moves by hand, and a file system that fails one chosen operation.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/thread_pool.h"
#include "framework/save/byte_stream.h"
#include "framework/save/play_time_clock.h"
#include "framework/save/save_file_system.h"
#include "framework/save/save_load_manager_model.h"

namespace save_testing {

// Time stands still unless a test sets elapsed. The count of resets shows whether the play time
// was taken over.
class FakePlayTimeClock : public CorvatApp::PlayTimeClock {
 public:
  double ElapsedSeconds() const override { return elapsed; }
  void ResetStartTime() override {
    elapsed = 0;
    resets++;
  }
  double elapsed = 0;
  int resets = 0;
};

enum class FileOp { None, CreateFolder, Open, Write, Flush, Close, Rename, SyncFolder, Remove, Read };

class FaultyFileSystem : public CorvatApp::SaveFileSystem {
 public:
  // None matches no check, so nothing fails by default. Another value keeps failing on every
  // matching call until the test changes it.
  FileOp failOn = FileOp::None;

  void CreateFolder(const std::string& f) override {
    Check(FileOp::CreateFolder);
    SaveFileSystem::CreateFolder(f);
  }
  int Open(const std::string& p) override {
    Check(FileOp::Open);
    return SaveFileSystem::Open(p);
  }
  void Write(int h, std::span<const std::uint8_t> d) override {
    // Half is rounded down, so 5 bytes leave 2 in the file. The check below then throws before the
    // full write is reached.
    if (failOn == FileOp::Write && !d.empty()) {
      // Half the bytes reach the file before the failure, as on a full disk.
      SaveFileSystem::Write(h, d.first(d.size() / 2));
    }
    Check(FileOp::Write);
    SaveFileSystem::Write(h, d);
  }
  void Flush(int h) override {
    Check(FileOp::Flush);
    SaveFileSystem::Flush(h);
  }
  void Close(int h) override {
    // The handle is really closed before the throw. Throwing first would leave it open for the
    // rest of the test.
    if (failOn == FileOp::Close) {
      SaveFileSystem::Close(h);
      Check(FileOp::Close);
    }
    SaveFileSystem::Close(h);
  }
  void Rename(const std::string& a, const std::string& b) override {
    Check(FileOp::Rename);
    SaveFileSystem::Rename(a, b);
  }
  void SyncFolder(const std::string& f) override {
    Check(FileOp::SyncFolder);
    SaveFileSystem::SyncFolder(f);
  }
  void Remove(const std::string& p) override {
    // Only names ending in .dat can fail here; other files are removed even while Remove is the
    // chosen failure.
    if (p.ends_with(".dat")) Check(FileOp::Remove);
    SaveFileSystem::Remove(p);
  }
  CorvatApp::Bytes Read(const std::string& p, std::size_t m, std::size_t l) override {
    Check(FileOp::Read);
    return SaveFileSystem::Read(p, m, l);
  }

 private:
  void Check(FileOp op) {
    if (op == failOn) throw CorvatApp::SaveIoError("injected failure");
  }
};

// A file that cannot be opened gives an empty string, just as an empty file does.
inline std::string ReadFileText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
inline void WriteFileBytes(const std::filesystem::path& p, std::string_view bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A fresh folder, removed afterwards. Error lines are counted: a test states
// how many it expects.
class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetOutputEnabled(false);
    // The log's count runs on from earlier tests, so the difference from this value is what is
    // checked.
    errorsAtStart_ = engine::Log::ErrorCount();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite, test and process id together keep test processes running side by side out of each
    // other's folders.
    folder_ = std::filesystem::temp_directory_path() / (std::string("sprout-save-") + info->test_suite_name() + "-" +
                                                        info->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    // The manager goes before its folder, and before the error count is compared, so errors logged
    // while it shuts down are counted too.
    manager_.reset();
    std::filesystem::remove_all(folder_);
    EXPECT_EQ(engine::Log::ErrorCount() - errorsAtStart_, expectedErrors_) << "unexpected errors were logged";
    engine::Log::SetOutputEnabled(true);
  }

  // Built on first use, so a test can place files in the folder or choose a failure beforehand.
  CorvatApp::SaveLoadManagerModel& Manager() {
    if (!manager_) {
      CorvatApp::SaveLoadManagerServices s;
      s.worker = &pool_;
      s.playTimeClock = &clock_;
      s.saveFolder = folder_.string();
      s.fileSystem = &fs_;
      // A fixed time, so the stamp in a save is the same on every run.
      s.fileTimeNow = [] { return CorvatApp::UnixSecondsToFileTime(1767225600); };
      manager_ = std::make_unique<CorvatApp::SaveLoadManagerModel>(s);
    }
    return *manager_;
  }
  // The next call of Manager() builds a new one over the same folder, as after a restart of the
  // game.
  void ResetManager() { manager_.reset(); }
  // Runs the worker until every posted completion has been delivered.
  void Settle() { pool_.Drain(); }
  void ExpectErrors(std::uint64_t n) { expectedErrors_ += n; }
  std::filesystem::path Slot(int n) const { return folder_ / CorvatApp::SaveLoadManagerModel::GetSaveFileName(n); }

  // Saves the live records into slot n and waits for the result.
  CorvatApp::GameSaveResult SaveNow(int n) {
    Manager().SetSaveFileNumber(n);
    std::optional<CorvatApp::GameSaveResult> got;
    // Subscribed before the save starts, so the result cannot be missed. The handler writes to a
    // local, and the subscription ends with this function.
    auto sub = Manager().GameSaveSubject().Subscribe([&](const CorvatApp::GameSaveResult& r) { got = r; });
    EXPECT_TRUE(Manager().Save(false));
    Settle();
    EXPECT_TRUE(got.has_value());
    // The expectations above do not stop the test, so a result that never came is returned as a
    // failed save.
    return got.value_or(CorvatApp::GameSaveResult{false, n, "no result"});
  }
  CorvatApp::GameLoadResult LoadNow(int n) {
    Manager().SetSaveFileNumber(n);
    std::optional<CorvatApp::GameLoadResult> got;
    auto sub = Manager().GameLoadSubject().Subscribe([&](const CorvatApp::GameLoadResult& r) { got = r; });
    EXPECT_TRUE(Manager().Load());
    Settle();
    EXPECT_TRUE(got.has_value());
    return got.value_or(CorvatApp::GameLoadResult{});
  }

  // The manager holds plain pointers to the three members from here on. It is declared after them
  // and so is destroyed before them.
  engine::ThreadPool pool_{1};
  FakePlayTimeClock clock_;
  FaultyFileSystem fs_;
  std::filesystem::path folder_;
  std::unique_ptr<CorvatApp::SaveLoadManagerModel> manager_;

 private:
  std::uint64_t errorsAtStart_ = 0;
  std::uint64_t expectedErrors_ = 0;
};

}  // namespace save_testing
