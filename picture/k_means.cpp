/*
 * Improves a palette in rounds: one pass gives each colour to an entry and sums the channels
 * weighted by pixel count, a second moves the entries by those sums. All arithmetic is on
 * integers, so equal input gives an equal palette.
 */
#include "k_means.h"

#include <cstdint>
#include <limits>

namespace pcxshape {

namespace {

// Enough for the error to settle: later rounds move entries by a unit at
// most, and each round costs a pass over every colour and entry.
constexpr int MAX_ROUNDS = 32;

int Distance(const Rgb& p, int r, int g, int b) {
  const int dr = p[0] - r, dg = p[1] - g, db = p[2] - b;
  return dr * dr + dg * dg + db * db;
}

std::uint8_t Mean(std::int64_t sum, std::int64_t weight) {
  // Rounds halves up, so sum 5 over weight 2 gives 12 / 4 = 3. The weight must be above zero,
  // which the caller checks.
  return static_cast<std::uint8_t>((2 * sum + weight) / (2 * weight));
}

}  // namespace

int Nearest(const std::vector<Rgb>& palette, int first, int r, int g, int b) {
  // An empty range returns `first`, which is then no valid index, so callers must make sure an
  // entry exists there.
  int best = first, best_distance = std::numeric_limits<int>::max();
  for (int i = first; i < static_cast<int>(palette.size()); ++i) {
    const int d = Distance(palette[static_cast<std::size_t>(i)], r, g, b);
    if (d < best_distance) {
      best_distance = d;
      best = i;
    }
  }
  return best;
}

void RefineByKMeans(const std::vector<ColourCount>& colours, std::vector<Rgb>& palette, int fixed, bool fixed_taken) {
  const int entries = static_cast<int>(palette.size());
  if (colours.empty() || entries <= fixed) return;
  const int first = fixed_taken ? 0 : fixed;
  std::vector<int> owner(colours.size());
  for (int round = 0; round < MAX_ROUNDS; ++round) {
    struct Sum {
      std::int64_t r = 0, g = 0, b = 0, w = 0;
    };
    std::vector<Sum> sums(static_cast<std::size_t>(entries));
    std::vector<std::int64_t> errors(colours.size());
    for (std::size_t i = 0; i < colours.size(); ++i) {
      const ColourCount& c = colours[i];
      const int r = c.colour[0], g = c.colour[1], b = c.colour[2];
      owner[i] = Nearest(palette, first, r, g, b);
      Sum& s = sums[static_cast<std::size_t>(owner[i])];
      s.r += c.count * r;
      s.g += c.count * g;
      s.b += c.count * b;
      s.w += c.count;
      // Weighted by count, so a common colour slightly off can outweigh a rare one far off.
      errors[i] = c.count * Distance(palette[static_cast<std::size_t>(owner[i])], r, g, b);
    }
    bool moved = false;
    // Starting at `fixed` holds the fixed entries still even when colours were assigned to them.
    for (int k = fixed; k < entries; ++k) {
      const Sum& s = sums[static_cast<std::size_t>(k)];
      Rgb next;
      if (s.w > 0) {
        next = {Mean(s.r, s.w), Mean(s.g, s.w), Mean(s.b, s.w)};
      } else {
        // Where the error is largest an entry of its own helps most.
        std::size_t worst = 0;
        for (std::size_t i = 1; i < colours.size(); ++i)
          if (errors[i] > errors[worst]) worst = i;
        if (errors[worst] == 0) continue;
        // Zeroing stops a second empty entry in this round from taking the same colour. With
        // errors 0, 50 and 20, the first empty entry takes the second colour, the next takes the
        // third, and a further one stays put.
        errors[worst] = 0;
        next = colours[worst].colour;
      }
      if (next != palette[static_cast<std::size_t>(k)]) {
        palette[static_cast<std::size_t>(k)] = next;
        moved = true;
      }
    }
    // Assignment depends only on the palette, so an unmoved palette would repeat the same round.
    if (!moved) break;
  }
}

}  // namespace pcxshape
