/*
 * Feeds wave files built in memory to the chunk reader and checks the tree it returns or the error
 * it raises. ReadOne parses a string directly, while the fixture's Write puts the same kind of
 * bytes on disk for IsLoopWaveFile, which takes a path. Missing bytes are treated in two ways: a
 * size or loop count that claims too much is cut down to what is there, but a header or fixed part
 * that ends early is an error.
 */
#include "framework/sound/wave_file_chunk_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "sound_fixture.h"

using namespace CorvatApp;
using sound_testing::Bytes;

namespace {

// The span only points into the string, so the string must outlive every read through it. ReadOne
// may be given a temporary, which lasts until the end of the calling statement.
std::span<const std::uint8_t> Span(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

std::unique_ptr<IWaveFileChunk> ReadOne(const std::string& bytes) {
  LittleEndianReader reader(Span(bytes));
  return WaveFileChunkReader::Read(reader);
}

struct WaveFileChunkReaderTest : ::testing::Test {
  // The process id and the test name keep tests that run at the same time from writing to the same
  // file.
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("wave-" + std::to_string(::getpid()) + "-" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".wav");
  void TearDown() override { std::filesystem::remove(path); }
  const std::string& Write(const std::string& bytes) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is handed out. A second Write in the same test replaces the first file.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.native();
  }
};

}  // namespace

TEST_F(WaveFileChunkReaderTest, AFileWithASamplerChunkIsALoopFile) {
  auto chunk = ReadOne(sound_testing::Wav(0.01, true));
  auto* riff = dynamic_cast<RiffChunk*>(chunk.get());
  ASSERT_NE(riff, nullptr);
  // Chunks of a kind the reader does not model keep their place as null entries, so an index here
  // is the chunk's position in the file.
  ASSERT_EQ(riff->Chunks().size(), 3u);
  EXPECT_EQ(riff->Chunks()[0], nullptr);  // fmt
  EXPECT_EQ(riff->Chunks()[1], nullptr);  // data
  auto* smpl = dynamic_cast<SamplerChunk*>(riff->Chunks()[2].get());
  ASSERT_NE(smpl, nullptr);
  EXPECT_EQ(smpl->MIDIUnityNote, 60);
  EXPECT_EQ(smpl->SampleLoopCount(), 1);
  // The sum is 4 bytes for the WAVE id, 8 for the sampler chunk's header and 60 for its payload,
  // which is 36 fixed bytes plus one loop record of 24. The null entries add nothing.
  EXPECT_EQ(riff->PayloadSize(), 4 + 8 + 60);

  EXPECT_TRUE(WaveFileChunkReader::IsLoopWaveFile(Write(sound_testing::Wav(0.01, true))));
  EXPECT_FALSE(WaveFileChunkReader::IsLoopWaveFile(Write(sound_testing::Wav(0.01, false))));
}

TEST_F(WaveFileChunkReaderTest, PadBytesAndSamplerDataAreSkipped) {
  // An odd "junk" chunk with its pad byte, then a sampler chunk of two loops
  // and 12 bytes of its own data, then one more sampler chunk.
  std::string body = Bytes{}
                         .Id("WAVE")
                         .Chunk("junk", "abc")
                         .Chunk("smpl", sound_testing::SamplerPayload(2, 12))
                         .Chunk("smpl", sound_testing::SamplerPayload(0))
                         .data;
  // The three bytes of "junk" are followed by a pad byte. If the reader did not step over it, the
  // next header would be read one byte too early.
  auto chunk = ReadOne(Bytes{}.Chunk("RIFF", body).data);
  auto* riff = dynamic_cast<RiffChunk*>(chunk.get());
  ASSERT_NE(riff, nullptr);
  ASSERT_EQ(riff->Chunks().size(), 3u);
  auto* two = dynamic_cast<SamplerChunk*>(riff->Chunks()[1].get());
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two->SampleLoopCount(), 2);
  // 36 fixed bytes plus two records of 24. The 12 extra bytes appear in SamplerData and not in
  // this size, but they must be skipped for the third chunk to be found.
  EXPECT_EQ(two->PayloadSize(), 84);
  EXPECT_EQ(two->SamplerData, 12);
  EXPECT_EQ(two->SampleLoops[1].LoopStart, 100);
  EXPECT_EQ(two->SampleLoops[1].LoopEnd, 199);
  auto* none = dynamic_cast<SamplerChunk*>(riff->Chunks()[2].get());
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->SampleLoopCount(), 0);
  EXPECT_EQ(SamplerChunk().PayloadSize(), 36);
}

TEST_F(WaveFileChunkReaderTest, TruncatedAndLyingFilesAreReadWithinTheirBytes) {
  std::string whole = sound_testing::Wav(0.01, true);
  // Cut inside the sampler chunk's loop record: the fixed part is there, the
  // record is not, and the count of 1 is not believed.
  auto cut = ReadOne(whole.substr(0, whole.size() - 10));
  auto* riff = dynamic_cast<RiffChunk*>(cut.get());
  ASSERT_NE(riff, nullptr);
  auto* smpl = dynamic_cast<SamplerChunk*>(riff->Chunks().back().get());
  ASSERT_NE(smpl, nullptr);
  EXPECT_EQ(smpl->SampleLoopCount(), 0);

  // A sampler chunk claiming a billion loops in a few bytes.
  std::string lying = Bytes{}.I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).I32(1 << 30).I32(0).data;
  // Nine 32-bit values fill exactly the 36 fixed bytes, and the eighth is the loop count. No byte
  // is left for a record, so the count becomes 0 and no huge list is allocated.
  EXPECT_EQ(SamplerChunk(Span(lying)).SampleLoopCount(), 0);
  // A data chunk claiming more bytes than the file has.
  std::string big = Bytes{}.Chunk("RIFF", Bytes{}.Id("WAVE").Id("data").I32(0x7fffffff).Raw("xy").data).data;
  auto bigChunk = ReadOne(big);
  ASSERT_NE(dynamic_cast<RiffChunk*>(bigChunk.get()), nullptr);
}

TEST_F(WaveFileChunkReaderTest, MalformedFilesRaiseErrors) {
  std::string whole = sound_testing::Wav(0.01, true);
  std::string smplAt = whole.substr(whole.find("smpl"));
  std::string nested = Bytes{}.Id("WAVE").data;
  // Each pass wraps the bytes in one more RIFF level, and the table below adds a last one, so the
  // depth is clearly past the limit.
  for (int i = 0; i < WaveFileChunkReader::MaxDepth + 2; ++i)
    nested = Bytes{}.Id("WAVE").Chunk("RIFF", nested).data;
  struct Case {
    const char* what;
    std::string bytes;
    // Selects the expected error: true where the bytes run out inside a header or fixed part,
    // false where the bytes are present but their meaning is refused.
    bool endOfData;
  };
  const Case cases[] = {
      {"header cut short", whole.substr(0, 6), true},
      {"sub-chunk header cut short", Bytes{}.Chunk("RIFF", Bytes{}.Id("WAVE").Raw("fm").data).data, true},
      {"fixed sampler part cut short", Bytes{}.Chunk("RIFF", Bytes{}.Id("WAVE").Chunk("smpl", "0123456789").data).data,
       true},
      {"negative size", Bytes{}.Id("RIFF").I32(-4).Id("WAVE").data, false},
      {"nesting", Bytes{}.Chunk("RIFF", nested).data, false},
  };
  for (const Case& c : cases) {
    if (c.endOfData)
      EXPECT_THROW(ReadOne(c.bytes), WaveEndOfDataError) << c.what;
    else
      EXPECT_THROW(ReadOne(c.bytes), WaveFormatError) << c.what;
  }
  // IsLoopWaveFile insists on RIFF as the outermost chunk. A file that begins with a sampler chunk
  // is refused, although that chunk would mark a loop inside a RIFF.
  EXPECT_THROW(WaveFileChunkReader::IsLoopWaveFile(Write(smplAt)), WaveFormatError);
  EXPECT_THROW(WaveFileChunkReader::IsLoopWaveFile(Write(Bytes{}.Chunk("LIST", "abcd").data)), WaveFormatError);
  EXPECT_THROW(WaveFileChunkReader::IsLoopWaveFile((path.parent_path() / "no-such.wav").string()),
               std::ios_base::failure);
}
