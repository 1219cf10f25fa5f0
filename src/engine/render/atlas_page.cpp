/*
 * Packs RGBA pages, four bytes a pixel, into zlib-compressed strings, unpacks them, and makes
 * smaller copies. Encoding writes a header, a table of band sizes and then the band streams;
 * decoding checks these against each other and against the length of the data before inflating
 * into one buffer. The size changes build a new picture from the old one. The heavy loops run
 * through ParallelFor over bands of rows, and each band writes to its own part of the output, so
 * the pixels need no lock.
 */
#include "engine/render/atlas_page.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/core/parallel_for.h"

namespace engine {
namespace {
// The first form held the pixels as one stream; the second cuts them into
// bands of rows compressed apart, so that the bands of a page are inflated at
// the same time on several threads.
constexpr char kMagicWhole[4] = {'S', 'F', 'A', '1'};
constexpr char kMagicBands[4] = {'S', 'F', 'A', '2'};
// Four bytes each for magic, width, height and pixel byte count, in both forms. The banded form
// adds eight more, rows per band and band count, before its size table.
constexpr std::size_t kHeader = 16;
// Keeps the decoder's size check in range: 8192 x 8192 x 4 is 2^28, which fits in 32 bits.
constexpr int kMaxSide = 8192;
// The encoder writes this into the page and the decoder reads it from there, so pages made with
// another value still decode. It also sets how halving and mip levels are split into bands.
constexpr int kBandRows = 64;

// Low byte first, whatever the machine's byte order: 258 is written as the bytes 2, 1, 0, 0. Get32
// must mirror it.
void Put32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
// The caller makes sure that four bytes are there from `at`. The cast to unsigned char keeps bytes
// of 128 and above from being sign-extended over the higher bits.
std::uint32_t Get32(std::string_view s, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i)
    v |= static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + i])) << (8 * i);
  return v;
}

bool Inflate(std::string_view from, std::uint8_t* to, std::size_t bytes) {
  uLongf size = static_cast<uLongf>(bytes);
  // The stream must fill the target exactly: a longer one makes uncompress fail, and a shorter one
  // is caught by comparing the size.
  return uncompress(to, &size, reinterpret_cast<const Bytef*>(from.data()), static_cast<uLong>(from.size())) == Z_OK &&
         size == bytes;
}

// Halves rows [first, last) of the next level of `from` (w x h) into `to` (its half).
void HalveRows(const std::uint8_t* from, int width, int height, std::uint8_t* to, int w, int first, int last) {
  auto at = [&](int x, int y) {
    // Clamping matters when a side is a single pixel, which is then read twice. For other odd
    // sides the last column or row is left out: 5 pixels become 2, made from the first 4.
    x = std::min(x, width - 1);
    y = std::min(y, height - 1);
    return &from[(static_cast<std::size_t>(y) * width + x) * 4];
  };
  for (int y = first; y < last; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint8_t *a = at(2 * x, 2 * y), *b = at(2 * x + 1, 2 * y), *c = at(2 * x, 2 * y + 1),
                         *d = at(2 * x + 1, 2 * y + 1);
      std::uint8_t* o = &to[(static_cast<std::size_t>(y) * w + x) * 4];
      // Adding 2 rounds to nearest: 10, 11, 11 and 11 sum to 43, and 45 / 4 gives 11 where 43 / 4
      // would give 10.
      for (int ch = 0; ch < 4; ++ch)
        o[ch] = static_cast<std::uint8_t>((a[ch] + b[ch] + c[ch] + d[ch] + 2) / 4);
    }
}
}  // namespace

// `rgba` should hold width * height * 4 bytes: its real size goes into the header, and
// DecodeAtlasPage refuses a page where the two differ.
std::string EncodeAtlasPage(int width, int height, std::span<const std::uint8_t> rgba) {
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  // Rounds up, so 100 rows make two bands, of 64 and 36 rows. A height of zero still gives one
  // empty band.
  const int bands = std::max(1, (height + kBandRows - 1) / kBandRows);
  std::vector<std::string> packed(static_cast<std::size_t>(bands));
  ParallelFor(bands, [&](int b) {
    const std::size_t first = static_cast<std::size_t>(b) * kBandRows * rowBytes;
    // Both ends are cut to the span, so the last band may be short and no band reads past the
    // pixels.
    const std::size_t bytes = std::min(rgba.size(), first + kBandRows * rowBytes) - std::min(rgba.size(), first);
    // The buffer starts at zlib's worst case; compress2 then sets `bound` to the length really
    // used, and the string is cut to that.
    uLongf bound = compressBound(static_cast<uLong>(bytes));
    std::string& out = packed[static_cast<std::size_t>(b)];
    out.resize(bound);
    compress2(reinterpret_cast<Bytef*>(out.data()), &bound, rgba.data() + std::min(rgba.size(), first),
              static_cast<uLong>(bytes), 6);
    out.resize(bound);
  });
  std::string out(kMagicBands, 4);
  Put32(out, static_cast<std::uint32_t>(width));
  Put32(out, static_cast<std::uint32_t>(height));
  Put32(out, static_cast<std::uint32_t>(rgba.size()));
  Put32(out, static_cast<std::uint32_t>(kBandRows));
  Put32(out, static_cast<std::uint32_t>(bands));
  // The sizes are stored in band order ahead of the streams, so the decoder can find every start
  // by adding them up.
  for (const std::string& p : packed)
    Put32(out, static_cast<std::uint32_t>(p.size()));
  for (const std::string& p : packed)
    out += p;
  return out;
}

std::optional<AtlasPageImage> DecodeAtlasPage(std::string_view data, int halvings) {
  const bool whole = data.size() >= kHeader && std::memcmp(data.data(), kMagicWhole, 4) == 0;
  const bool banded = data.size() >= kHeader + 8 && std::memcmp(data.data(), kMagicBands, 4) == 0;
  if (!whole && !banded) return std::nullopt;
  AtlasPageImage img;
  img.width = static_cast<int>(Get32(data, 4));
  img.height = static_cast<int>(Get32(data, 8));
  std::uint32_t bytes = Get32(data, 12);
  // The sides are checked before they are multiplied, so the product cannot wrap, and the buffer
  // is allocated only for a size that agrees with them.
  if (img.width <= 0 || img.height <= 0 || img.width > kMaxSide || img.height > kMaxSide ||
      bytes != static_cast<std::uint32_t>(img.width) * static_cast<std::uint32_t>(img.height) * 4) {
    return std::nullopt;
  }
  img.pixels.resize(bytes);
  if (whole) {
    if (!Inflate(data.substr(kHeader), img.pixels.data(), bytes)) return std::nullopt;
  } else {
    const std::uint32_t bandRows = Get32(data, 16), bands = Get32(data, 20);
    // Limiting bandRows keeps the rounding sum from wrapping. The exact band count means the bands
    // cover the page with no gap and that the last one has at least one row.
    if (bandRows == 0 || bandRows > static_cast<std::uint32_t>(kMaxSide) ||
        bands != (static_cast<std::uint32_t>(img.height) + bandRows - 1) / bandRows)
      return std::nullopt;
    const std::size_t table = kHeader + 8;
    if (data.size() < table + std::size_t{4} * bands) return std::nullopt;
    // Where each band's stream starts, checked against the data's end.
    std::vector<std::size_t> starts(bands + 1);
    starts[0] = table + std::size_t{4} * bands;
    for (std::uint32_t b = 0; b < bands; ++b) {
      // One more start than there are bands, so that band b ends where b + 1 starts. With two
      // bands of 500 and 300 bytes the table begins at 24, and the starts are 32, 532 and 832.
      starts[b + 1] = starts[b] + Get32(data, table + std::size_t{4} * b);
      if (starts[b + 1] > data.size()) return std::nullopt;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(img.width) * 4;
    // Several threads may clear this, hence the atomic. It never goes back to true, so one bad
    // band rejects the whole page.
    std::atomic<bool> good{true};
    ParallelFor(static_cast<int>(bands), [&](int b) {
      const std::size_t first = static_cast<std::size_t>(b) * bandRows * rowBytes;
      const std::size_t size = std::min<std::size_t>(bytes, first + bandRows * rowBytes) - first;
      if (!Inflate(data.substr(starts[b], starts[b + 1] - starts[b]), img.pixels.data() + first, size)) good = false;
    });
    if (!good) return std::nullopt;
  }
  for (int i = 0; i < halvings; ++i)
    HalveAtlasPage(img);
  return img;
}

namespace {
// Builds the result apart from its input, since HalveAtlasPage passes in the very pixels it then
// replaces.
AtlasPageImage Halved(std::span<const std::uint8_t> rgba, int width, int height) {
  AtlasPageImage half{std::max(1, width / 2), std::max(1, height / 2), {}};
  half.pixels.resize(static_cast<std::size_t>(half.width) * half.height * 4);
  const int bands = (half.height + kBandRows - 1) / kBandRows;
  ParallelFor(bands, [&](int b) {
    HalveRows(rgba.data(), width, height, half.pixels.data(), half.width, b * kBandRows,
              std::min(half.height, (b + 1) * kBandRows));
  });
  return half;
}

// `rgba`, `fromWidth` x `fromHeight` pixels, resampled to `width` x `height`.
AtlasPageImage Scaled(std::span<const std::uint8_t> rgba, int fromWidth, int fromHeight, int width, int height) {
  // Each output column (and row) covers a span of the input, of any length;
  // the pixels it covers in part count by the part covered.
  struct Taps {
    std::vector<int> first;  // by output pixel: the first input pixel it covers
    std::vector<int> start;  // by output pixel, and one past the last: where its weights begin
    std::vector<float> weights;
  };
  // Lists the weights for one direction. From 5 pixels to 2 the step is 2.5: the first output
  // takes pixels 0 to 2 with weights 0.4, 0.4 and 0.2, the second pixels 2 to 4 with 0.2, 0.4 and
  // 0.4. Each set sums to 1, so brightness is kept.
  auto taps = [](int from, int to) {
    Taps t;
    t.first.resize(static_cast<std::size_t>(to));
    t.start.resize(static_cast<std::size_t>(to) + 1);
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
      const double a = static_cast<double>(i) * from / to;
      const double b = i + 1 == to ? from : static_cast<double>(i + 1) * from / to;
      t.first[static_cast<std::size_t>(i)] = static_cast<int>(a);
      t.start[static_cast<std::size_t>(i)] = static_cast<int>(t.weights.size());
      for (int x = static_cast<int>(a); x < from && x < b; ++x)
        t.weights.push_back(static_cast<float>((std::min<double>(x + 1, b) - std::max<double>(x, a)) / step));
    }
    t.start[static_cast<std::size_t>(to)] = static_cast<int>(t.weights.size());
    return t;
  };
  const Taps across = taps(fromWidth, width), down = taps(fromHeight, height);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 4);
  // Bands of output rows are made apart, each from the input rows it covers
  // scaled across first, so that the scratch is a band's and not the page's.
  constexpr int kScaleRows = 16;
  ParallelFor((height + kScaleRows - 1) / kScaleRows, [&](int b) {
    const int y0 = b * kScaleRows, y1 = std::min(height, y0 + kScaleRows);
    const int from = down.first[static_cast<std::size_t>(y0)];
    // One past the last input row this band needs: the first row of its last output row plus that
    // row's number of weights. Neighbouring bands can share a partly covered input row, and each
    // then scales it for itself.
    const int last = down.first[static_cast<std::size_t>(y1 - 1)] + down.start[static_cast<std::size_t>(y1)] -
                     down.start[static_cast<std::size_t>(y1 - 1)];
    std::vector<float> rows(static_cast<std::size_t>(last - from) * width * 4);
    for (int y = from; y < last; ++y)
      for (int x = 0; x < width; ++x) {
        const std::size_t xi = static_cast<std::size_t>(x);
        const int first = across.first[xi];
        float* o = &rows[(static_cast<std::size_t>(y - from) * width + xi) * 4];
        o[0] = o[1] = o[2] = o[3] = 0;
        for (int k = across.start[xi]; k < across.start[xi + 1]; ++k) {
          const float w = across.weights[static_cast<std::size_t>(k)];
          const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * fromWidth + first + (k - across.start[xi])) * 4];
          for (int ch = 0; ch < 4; ++ch)
            o[ch] += w * static_cast<float>(p[ch]);
        }
      }
    for (int y = y0; y < y1; ++y) {
      const std::size_t yi = static_cast<std::size_t>(y);
      const int first = down.first[yi];
      for (int x = 0; x < width; ++x) {
        float sum[4] = {0, 0, 0, 0};
        for (int k = down.start[yi]; k < down.start[yi + 1]; ++k) {
          const float w = down.weights[static_cast<std::size_t>(k)];
          // The scratch begins at input row `from`, so that is taken off the row number.
          const float* p = &rows[(static_cast<std::size_t>(first + (k - down.start[yi]) - from) * width + x) * 4];
          for (int ch = 0; ch < 4; ++ch)
            sum[ch] += w * p[ch];
        }
        std::uint8_t* o = &out[(yi * width + x) * 4];
        // Adding 0.5 rounds to nearest, and the clamp keeps a full 255 from becoming 255.5 or more
        // before the cast.
        for (int ch = 0; ch < 4; ++ch)
          o[ch] = static_cast<std::uint8_t>(std::clamp(sum[ch] + 0.5f, 0.0f, 255.0f));
      }
    }
  });
  return {width, height, std::move(out)};
}
}  // namespace

void HalveAtlasPage(AtlasPageImage& image) {
  // Stops at a single pixel, so extra halvings do no harm. A picture with one side of 1 still
  // shrinks along the other: 1 x 8 becomes 1 x 4.
  if (image.width <= 1 && image.height <= 1) return;
  image = Halved(image.pixels, image.width, image.height);
}

void ScaleAtlasPage(AtlasPageImage& image, int width, int height) {
  // Never enlarges. The image must have at least one pixel each way, because std::clamp needs its
  // upper bound to be no less than 1.
  width = std::clamp(width, 1, image.width);
  height = std::clamp(height, 1, image.height);
  if (width == image.width && height == image.height) return;
  image = Scaled(image.pixels, image.width, image.height, width, height);
}

// Leaves its input alone and, unlike HalveAtlasPage, lets the last column or row of an odd size
// count.
AtlasPageImage NextMipLevel(std::span<const std::uint8_t> rgba, int width, int height) {
  AtlasPageImage level{std::max(1, width / 2), std::max(1, height / 2), {}};
  level.pixels.resize(static_cast<std::size_t>(level.width) * level.height * 4);
  // Each pixel of the level samples the picture where its centre falls,
  // between the two nearest pixels each way: of an even size, the mean of
  // the four it covers.
  struct Tap {
    int near, far;
    float t;
  };
  auto taps = [](int from, int to) {
    std::vector<Tap> v(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
      const float at =
          std::clamp((static_cast<float>(i) + 0.5f) * static_cast<float>(from) / static_cast<float>(to) - 0.5f, 0.0f,
                     static_cast<float>(from - 1));
      // From 5 pixels to 2 the samples fall at 0.75 and 3.25, giving pixels 0 and 1 with t = 0.75,
      // then 3 and 4 with t = 0.25. On a side of one pixel, near and far are both 0.
      const int near = static_cast<int>(at);
      v[static_cast<std::size_t>(i)] = {near, std::min(near + 1, from - 1), at - static_cast<float>(near)};
    }
    return v;
  };
  const std::vector<Tap> across = taps(width, level.width), down = taps(height, level.height);
  const int bands = (level.height + kBandRows - 1) / kBandRows;
  ParallelFor(bands, [&](int b) {
    for (int y = b * kBandRows; y < std::min(level.height, (b + 1) * kBandRows); ++y) {
      const Tap& row = down[static_cast<std::size_t>(y)];
      const std::uint8_t* top = &rgba[static_cast<std::size_t>(row.near) * width * 4];
      const std::uint8_t* bottom = &rgba[static_cast<std::size_t>(row.far) * width * 4];
      std::uint8_t* o = &level.pixels[static_cast<std::size_t>(y) * level.width * 4];
      for (const Tap& column : across) {
        const std::size_t n = static_cast<std::size_t>(column.near) * 4, f = static_cast<std::size_t>(column.far) * 4;
        for (int ch = 0; ch < 4; ++ch, ++o) {
          // The bytes are promoted to int before subtracting, so a step down from near to far
          // comes out negative instead of wrapping.
          const float upper =
              static_cast<float>(top[n + ch]) + column.t * static_cast<float>(top[f + ch] - top[n + ch]);
          const float lower =
              static_cast<float>(bottom[n + ch]) + column.t * static_cast<float>(bottom[f + ch] - bottom[n + ch]);
          *o = static_cast<std::uint8_t>(std::min(upper + row.t * (lower - upper) + 0.5f, 255.0f));
        }
      }
    }
  });
  return level;
}

std::string HalfPageEntry(std::string_view page) {
  return std::string(page) + ".half";
}

}  // namespace engine
