/*
 * Works out how long a MIDI file plays without rendering it. MidiLengthSeconds checks the header,
 * then gives each track chunk to ReadTrack, which returns the track's end tick and adds its tempo
 * changes to one map shared by all tracks. The latest end tick is rounded to a sixteenth note and
 * the stretches between tempo changes are summed into seconds. Tempos must be collected from all
 * tracks before that sum.
 */
#include "midi_length.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

namespace content_compiler::sound {

namespace {

// A bounds-checked cursor: every read past the end sets `failed` instead of reading outside the buffer.
struct Reader {
  std::span<const unsigned char> bytes;
  std::size_t pos = 0;
  bool failed = false;

  bool AtEnd() const { return pos >= bytes.size(); }
  std::uint32_t Byte() {
    if (AtEnd()) {
      failed = true;
      return 0;
    }
    return bytes[pos++];
  }
  std::uint32_t BigEndian(int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
      value = (value << 8) | Byte();
    return value;
  }
  // Seven bits per byte, highest first, with the top bit marking that more follow: 0x81 0x48 gives
  // 1 * 128 + 72 = 200. Four bytes without an end count as a failure.
  std::uint32_t VarLength() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const std::uint32_t b = Byte();
      value = (value << 7) | (b & 0x7f);
      if ((b & 0x80) == 0) return value;
    }
    failed = true;
    return value;
  }
  // Going too far sets `failed` and stops at the end, so `pos` never exceeds the size and the
  // remaining length cannot underflow.
  void Skip(std::size_t count) {
    if (count > bytes.size() - std::min(pos, bytes.size())) failed = true;
    pos = std::min(bytes.size(), pos + count);
  }
};

// Walks one track's events; returns its length in ticks and records tempo changes by tick.
std::uint64_t ReadTrack(Reader track, std::map<std::uint64_t, std::uint32_t>& tempos) {
  std::uint64_t tick = 0;
  std::uint32_t status = 0;
  while (!track.AtEnd() && !track.failed) {
    tick += track.VarLength();
    std::uint32_t first = track.Byte();
    if (first == 0xff) {
      const std::uint32_t type = track.Byte();
      const std::uint32_t length = track.VarLength();
      if (type == 0x51 && length == 3) {
        // Microseconds per quarter note. A later change at the same tick replaces the earlier one,
        // including the default at tick 0.
        tempos[tick] = track.BigEndian(3);
      } else {
        track.Skip(length);
      }
      if (type == 0x2f) break;
    } else if (first == 0xf0 || first == 0xf7) {
      track.Skip(track.VarLength());
    } else {
      // Running status: a data byte reuses the last status byte.
      if (first & 0x80) {
        status = first;
      } else {
        if (status == 0) {
          track.failed = true;
          break;
        }
        // Steps back because the byte just read is already the first data byte and the skip below
        // counts it again.
        --track.pos;
      }
      const std::uint32_t kind = status & 0xf0;
      // Program change and channel pressure carry one data byte, the other channel messages two.
      track.Skip(kind == 0xc0 || kind == 0xd0 ? 1 : 2);
    }
  }
  return track.failed ? 0 : tick;
}

}  // namespace

std::optional<double> MidiLengthSeconds(std::span<const unsigned char> bytes, std::string& error) {
  Reader file{bytes};
  if (file.BigEndian(4) != 0x4d546864 || file.BigEndian(4) != 6) {
    error = "not a standard MIDI file";
    return std::nullopt;
  }
  file.BigEndian(2);  // format
  const std::uint32_t trackCount = file.BigEndian(2);
  const std::uint32_t division = file.BigEndian(2);
  // A set top bit means the time base counts frames per second, for which the sums below do not
  // hold.
  if (file.failed || division == 0 || (division & 0x8000) != 0) {
    error = "MIDI file without a ticks-per-quarter time base";
    return std::nullopt;
  }

  std::map<std::uint64_t, std::uint32_t> tempos{{0, 500000}};  // 120 per minute until told otherwise
  std::uint64_t endTick = 0;
  for (std::uint32_t i = 0; i < trackCount && !file.AtEnd(); ++i) {
    const std::uint32_t id = file.BigEndian(4);
    const std::uint32_t length = file.BigEndian(4);
    if (file.failed || length > bytes.size() - file.pos) {
      error = "MIDI file cut short";
      return std::nullopt;
    }
    if (id == 0x4d54726b) endTick = std::max(endTick, ReadTrack(Reader{bytes.subspan(file.pos, length)}, tempos));
    file.Skip(length);
  }

  const std::uint64_t sixteenth = std::max<std::uint64_t>(1, division / 4);
  // Rounds to the nearest sixteenth: at 480 ticks per quarter a sixteenth is 120, so 1910 becomes
  // (1910 + 60) / 120 * 120 = 1920.
  endTick = (endTick + sixteenth / 2) / sixteenth * sixteenth;
  if (endTick == 0) {
    error = "MIDI file holds no music";
    return std::nullopt;
  }

  double seconds = 0.0;
  // Each tempo holds until the next change or the end. At 480 ticks per quarter, 960 ticks at
  // 500000 and 960 at 250000 give 1.0 + 0.5 = 1.5 seconds. Changes at or after the end are
  // ignored.
  for (auto it = tempos.begin(); it != tempos.end() && it->first < endTick; ++it) {
    const auto next = std::next(it);
    const std::uint64_t until = next == tempos.end() ? endTick : std::min(endTick, next->first);
    seconds += static_cast<double>(until - it->first) * it->second / 1e6 / division;
  }
  return seconds;
}

std::optional<double> MidiFileLengthSeconds(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return MidiLengthSeconds(bytes, error);
}

}  // namespace content_compiler::sound
