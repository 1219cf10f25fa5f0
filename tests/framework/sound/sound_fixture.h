#pragma once
// An engine on the silent audio back-end with "bgm" and "se" bundles of
// generated clips, and hand-made WAV bytes for both the bundles and the
// chunk reader.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/content/bundle.h"
#include "framework/asset_bundle_manager.h"
#include "support/engine_fixture.h"

namespace sound_testing {

// Little-endian bytes of RIFF chunks.
struct Bytes {
  std::string data;
  Bytes& Id(const char* id) {
    data.append(id, 4);
    return *this;
  }
  Bytes& I32(std::int32_t v) {
    for (int i = 0; i < 4; ++i)
      data.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xff));
    return *this;
  }
  Bytes& I16(std::int16_t v) {
    data.push_back(static_cast<char>(v & 0xff));
    data.push_back(static_cast<char>((v >> 8) & 0xff));
    return *this;
  }
  Bytes& Raw(const std::string& s) {
    data += s;
    return *this;
  }
  // A chunk of `id` around `payload`, with its pad byte when the payload is odd.
  Bytes& Chunk(const char* id, const std::string& payload) {
    Id(id).I32(static_cast<std::int32_t>(payload.size())).Raw(payload);
    if (payload.size() % 2) data.push_back('\0');
    return *this;
  }
};

// "fmt " of 16-bit mono PCM at `rate`.
inline std::string FormatPayload(int rate) {
  return Bytes{}.I16(1).I16(1).I32(rate).I32(rate * 2).I16(2).I16(16).data;
}

// A sampler payload with `loops` loop records and `extra` bytes of sampler data.
inline std::string SamplerPayload(int loops, int extra = 0) {
  Bytes b;
  b.I32(0).I32(0).I32(22675).I32(60).I32(0).I32(0).I32(0).I32(loops).I32(extra);
  for (int i = 0; i < loops; ++i)
    b.I32(i).I32(0).I32(100 * i).I32(100 * i + 99).I32(0).I32(0);
  b.data.append(static_cast<std::size_t>(extra), '\x7f');
  return b.data;
}

// A WAV file of `seconds` of a quiet tone, with a sampler chunk when asked.
inline std::string Wav(double seconds, bool sampler = false, int rate = 8000) {
  Bytes samples;
  auto n = static_cast<int>(seconds * rate);
  for (int i = 0; i < n; ++i)
    samples.I16(static_cast<std::int16_t>(8000 * std::sin(i * 0.3)));
  Bytes body;
  body.Id("WAVE").Chunk("fmt ", FormatPayload(rate)).Chunk("data", samples.data);
  if (sampler) body.Chunk("smpl", SamplerPayload(1));
  return Bytes{}.Chunk("RIFF", body.data).data;
}

class SoundTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::AudioOptions options;
    options.backend = engine::AudioBackend::Silent;
    engine_->AddSystem(std::make_unique<engine::AudioSystem>(options));
    dir_ = std::filesystem::temp_directory_path() / ("sound-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    CorvatApp::AssetBundleManager::SetAssetBundleDirectoryPath(dir_.string() + "/");
  }
  void TearDown() override {
    CorvatApp::AssetBundleManager::UnloadAll();
    engine_.reset();
    std::filesystem::remove_all(dir_);
    EngineTest::TearDown();
  }
  // Writes a bundle of WAV clips of the given lengths.
  void WriteBundle(const std::string& name, const std::map<std::string, double>& clips) {
    engine::BundleWriter w;
    for (const auto& [clip, seconds] : clips)
      w.Add(clip + ".wav", Wav(seconds));
    std::string error;
    ASSERT_TRUE(w.Write((dir_ / name).string(), error)) << error;
  }

  std::filesystem::path dir_;
};

}  // namespace sound_testing
