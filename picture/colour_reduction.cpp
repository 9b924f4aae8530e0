#include "colour_reduction.h"

#include <algorithm>
#include <tuple>

#include "k_means.h"

namespace pcxshape {

namespace {

constexpr int W = pcx_file::WIDTH, H = pcx_file::HEIGHT;

// The drawn pixels' colours, each once with its count, in the order of
// their values (so that the result depends on nothing but the picture).
std::vector<ColourCount> ColoursOf(const Frame& frame) {
  std::vector<std::uint32_t> packed;
  packed.reserve(pcx_file::PIXELS);
  for (long i = 0; i < pcx_file::PIXELS; ++i)
    if (frame.drawn[static_cast<std::size_t>(i)]) {
      const std::uint8_t* p = &frame.rgb[3 * static_cast<std::size_t>(i)];
      packed.push_back(static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]));
    }
  std::sort(packed.begin(), packed.end());
  std::vector<ColourCount> colours;
  for (std::size_t i = 0; i < packed.size();) {
    std::size_t j = i;
    while (j < packed.size() && packed[j] == packed[i]) ++j;
    const std::uint32_t v = packed[i];
    colours.push_back(
        {{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)},
         static_cast<std::int64_t>(j - i)});
    i = j;
  }
  return colours;
}

// Dark to light, for a palette people can read; equal lightness by value.
void SortByLightness(std::vector<Rgb>& palette, int first) {
  const auto key = [](const Rgb& c) { return std::make_tuple(299 * c[0] + 587 * c[1] + 114 * c[2], c); };
  std::sort(palette.begin() + first, palette.end(), [&](const Rgb& a, const Rgb& b) { return key(a) < key(b); });
}

void MapNearest(const Frame& frame, const std::vector<Rgb>& palette, int first, Reduced& out) {
  for (long i = 0; i < pcx_file::PIXELS; ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    if (!frame.drawn[at]) continue;
    const std::uint8_t* p = &frame.rgb[3 * at];
    out.indexes[at] = static_cast<std::uint8_t>(Nearest(palette, first, p[0], p[1], p[2]));
  }
}

// Floyd and Steinberg's error diffusion, each row in the direction opposite
// to the one before (serpentine), in whole 64ths. Three quarters of each
// pixel's error is passed on: the bands are gone all the same, and the
// noise is less (on the benchmark's plasma the squared error over
// ImageMagick's was 0.76 with the whole error, 0.58 with three quarters).
// Pixels not drawn neither take nor pass on error.
void MapDithered(const Frame& frame, const std::vector<Rgb>& palette, int first, Reduced& out) {
  constexpr int PASSED_ON = 3;  // quarters of the error
  constexpr int AHEAD = 7 * PASSED_ON, BEHIND_BELOW = 3 * PASSED_ON, BELOW = 5 * PASSED_ON, AHEAD_BELOW = 1 * PASSED_ON;
  constexpr int SIXTEENTHS = 64;
  // Per channel, one slot either side of the row.
  std::vector<int> this_row(3 * (W + 2)), next_row(3 * (W + 2));
  for (int y = 0; y < H; ++y) {
    std::fill(next_row.begin(), next_row.end(), 0);
    const bool leftward = y % 2 == 1;
    for (int n = 0; n < W; ++n) {
      const int x = leftward ? W - 1 - n : n, step = leftward ? -1 : 1;
      const std::size_t at = static_cast<std::size_t>(y) * W + x;
      if (!frame.drawn[at]) continue;
      int want[3];
      for (int c = 0; c < 3; ++c) {
        const int carried = this_row[3 * (x + 1) + c];
        // Rounded to the nearest whole value, halves away from zero.
        const int whole =
            carried >= 0 ? (carried + SIXTEENTHS / 2) / SIXTEENTHS : -((-carried + SIXTEENTHS / 2) / SIXTEENTHS);
        want[c] = std::clamp(frame.rgb[3 * at + c] + whole, 0, 255);
      }
      const int k = Nearest(palette, first, want[0], want[1], want[2]);
      out.indexes[at] = static_cast<std::uint8_t>(k);
      for (int c = 0; c < 3; ++c) {
        const int error = want[c] - palette[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)];
        this_row[3 * (x + 1 + step) + c] += AHEAD * error;
        next_row[3 * (x + 1 - step) + c] += BEHIND_BELOW * error;
        next_row[3 * (x + 1) + c] += BELOW * error;
        next_row[3 * (x + 1 + step) + c] += AHEAD_BELOW * error;
      }
    }
    std::swap(this_row, next_row);
  }
}

}  // namespace

Reduced ReduceColours(const Frame& frame, int colours, bool keep_black_0, Dither dither) {
  const bool all_drawn = std::all_of(frame.drawn.begin(), frame.drawn.end(), [](bool d) { return d; });
  const int fixed = keep_black_0 || !all_drawn ? 1 : 0;
  const bool fixed_taken = !keep_black_0;
  const std::vector<ColourCount> counted = ColoursOf(frame);

  std::vector<Rgb> palette(static_cast<std::size_t>(fixed), Rgb{0, 0, 0});
  const std::vector<Rgb> boxes = WuPalette(counted, colours - fixed);
  palette.insert(palette.end(), boxes.begin(), boxes.end());
  RefineByKMeans(counted, palette, fixed, fixed_taken);
  SortByLightness(palette, fixed);

  Reduced out;
  out.colours = static_cast<int>(palette.size());
  std::copy(palette.begin(), palette.end(), out.palette.begin());
  const int first = fixed_taken ? 0 : fixed;
  if (palette.size() > static_cast<std::size_t>(first)) {
    if (dither == Dither::FLOYD_STEINBERG)
      MapDithered(frame, palette, first, out);
    else
      MapNearest(frame, palette, first, out);
  }
  return out;
}

}  // namespace pcxshape
