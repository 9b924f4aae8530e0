#include "wu_boxes.h"

#include <memory>

namespace pcxshape {

namespace {

constexpr int BITS = 5;                // of each channel in the histogram
constexpr int SIDE = (1 << BITS) + 1;  // cells a side, with a row of zeros before the first
constexpr int SHIFT = 8 - BITS;

// The histogram's moments, summed from the cube's corner (0, 0, 0) to each
// cell, so that any box's sums take eight lookups.
struct Moments {
  std::int64_t weight[SIDE][SIDE][SIDE] = {};
  std::int64_t red[SIDE][SIDE][SIDE] = {};
  std::int64_t green[SIDE][SIDE][SIDE] = {};
  std::int64_t blue[SIDE][SIDE][SIDE] = {};
  double squares[SIDE][SIDE][SIDE] = {};
};

// Cells r0 < r <= r1, and so on.
struct Box {
  int r0 = 0, r1 = SIDE - 1, g0 = 0, g1 = SIDE - 1, b0 = 0, b1 = SIDE - 1;
  int Cells() const { return (r1 - r0) * (g1 - g0) * (b1 - b0); }
};

enum Axis { RED, GREEN, BLUE };

template <typename T>
T Volume(const Box& b, const T (&m)[SIDE][SIDE][SIDE]) {
  return m[b.r1][b.g1][b.b1] - m[b.r1][b.g1][b.b0] - m[b.r1][b.g0][b.b1] + m[b.r1][b.g0][b.b0] - m[b.r0][b.g1][b.b1] +
         m[b.r0][b.g1][b.b0] + m[b.r0][b.g0][b.b1] - m[b.r0][b.g0][b.b0];
}

// The part of Volume that depends on the box's lower bound along `axis`.
std::int64_t Bottom(const Box& b, Axis axis, const std::int64_t (&m)[SIDE][SIDE][SIDE]) {
  switch (axis) {
    case RED: return -m[b.r0][b.g1][b.b1] + m[b.r0][b.g1][b.b0] + m[b.r0][b.g0][b.b1] - m[b.r0][b.g0][b.b0];
    case GREEN: return -m[b.r1][b.g0][b.b1] + m[b.r1][b.g0][b.b0] + m[b.r0][b.g0][b.b1] - m[b.r0][b.g0][b.b0];
    case BLUE: return -m[b.r1][b.g1][b.b0] + m[b.r1][b.g0][b.b0] + m[b.r0][b.g1][b.b0] - m[b.r0][b.g0][b.b0];
  }
  return 0;
}

// The rest of Volume with the upper bound along `axis` moved to `at`.
std::int64_t Top(const Box& b, Axis axis, int at, const std::int64_t (&m)[SIDE][SIDE][SIDE]) {
  switch (axis) {
    case RED: return m[at][b.g1][b.b1] - m[at][b.g1][b.b0] - m[at][b.g0][b.b1] + m[at][b.g0][b.b0];
    case GREEN: return m[b.r1][at][b.b1] - m[b.r1][at][b.b0] - m[b.r0][at][b.b1] + m[b.r0][at][b.b0];
    case BLUE: return m[b.r1][b.g1][at] - m[b.r1][b.g0][at] - m[b.r0][b.g1][at] + m[b.r0][b.g0][at];
  }
  return 0;
}

// The box's squared error about its mean, times nothing: sum of squares
// less the squared sums over the weight.
double Variance(const Box& b, const Moments& m) {
  const double r = static_cast<double>(Volume(b, m.red)), g = static_cast<double>(Volume(b, m.green)),
               bl = static_cast<double>(Volume(b, m.blue));
  const double w = static_cast<double>(Volume(b, m.weight));
  return Volume(b, m.squares) - (r * r + g * g + bl * bl) / w;
}

struct Sums {
  std::int64_t r, g, b, w;
};

// The best cut of `box` along `axis`: the plane after which the two halves'
// (sum squared over weight) is largest, which is where their squared error
// is least; -1 when no cut leaves both halves with pixels.
double BestCut(const Box& box, Axis axis, int first, int last, const Sums& whole, const Moments& m, int& cut) {
  const Sums base{Bottom(box, axis, m.red), Bottom(box, axis, m.green), Bottom(box, axis, m.blue),
                  Bottom(box, axis, m.weight)};
  double best = 0;
  cut = -1;
  for (int i = first; i < last; ++i) {
    const Sums half{base.r + Top(box, axis, i, m.red), base.g + Top(box, axis, i, m.green),
                    base.b + Top(box, axis, i, m.blue), base.w + Top(box, axis, i, m.weight)};
    const Sums other{whole.r - half.r, whole.g - half.g, whole.b - half.b, whole.w - half.w};
    if (half.w == 0 || other.w == 0) continue;
    const auto gain = [](const Sums& s) {
      const double r = static_cast<double>(s.r), g = static_cast<double>(s.g), b = static_cast<double>(s.b);
      return (r * r + g * g + b * b) / static_cast<double>(s.w);
    };
    const double value = gain(half) + gain(other);
    if (value > best) {
      best = value;
      cut = i;
    }
  }
  return best;
}

// Cuts `a` in two, `a` keeping the lower half; false when it cannot be cut.
bool Cut(Box& a, Box& b, const Moments& m) {
  const Sums whole{Volume(a, m.red), Volume(a, m.green), Volume(a, m.blue), Volume(a, m.weight)};
  int cut_r, cut_g, cut_b;
  const double best_r = BestCut(a, RED, a.r0 + 1, a.r1, whole, m, cut_r);
  const double best_g = BestCut(a, GREEN, a.g0 + 1, a.g1, whole, m, cut_g);
  const double best_b = BestCut(a, BLUE, a.b0 + 1, a.b1, whole, m, cut_b);
  b = a;
  if (best_r >= best_g && best_r >= best_b) {
    if (cut_r < 0) return false;
    a.r1 = b.r0 = cut_r;
  } else if (best_g >= best_r && best_g >= best_b) {
    a.g1 = b.g0 = cut_g;
  } else {
    a.b1 = b.b0 = cut_b;
  }
  return true;
}

void Accumulate(std::int64_t (&m)[SIDE][SIDE][SIDE]) {
  for (int r = 1; r < SIDE; ++r) {
    std::int64_t area[SIDE] = {};
    for (int g = 1; g < SIDE; ++g) {
      std::int64_t line = 0;
      for (int b = 1; b < SIDE; ++b) {
        line += m[r][g][b];
        area[b] += line;
        m[r][g][b] = m[r - 1][g][b] + area[b];
      }
    }
  }
}

void Accumulate(double (&m)[SIDE][SIDE][SIDE]) {
  for (int r = 1; r < SIDE; ++r) {
    double area[SIDE] = {};
    for (int g = 1; g < SIDE; ++g) {
      double line = 0;
      for (int b = 1; b < SIDE; ++b) {
        line += m[r][g][b];
        area[b] += line;
        m[r][g][b] = m[r - 1][g][b] + area[b];
      }
    }
  }
}

std::uint8_t Mean(std::int64_t sum, std::int64_t weight) {
  return static_cast<std::uint8_t>((2 * sum + weight) / (2 * weight));
}

}  // namespace

std::vector<Rgb> WuPalette(const std::vector<ColourCount>& colours, int count) {
  const auto m = std::make_unique<Moments>();
  for (const ColourCount& c : colours) {
    const int r = (c.colour[0] >> SHIFT) + 1, g = (c.colour[1] >> SHIFT) + 1, b = (c.colour[2] >> SHIFT) + 1;
    m->weight[r][g][b] += c.count;
    m->red[r][g][b] += c.count * c.colour[0];
    m->green[r][g][b] += c.count * c.colour[1];
    m->blue[r][g][b] += c.count * c.colour[2];
    m->squares[r][g][b] += static_cast<double>(c.count) *
                           (c.colour[0] * c.colour[0] + c.colour[1] * c.colour[1] + c.colour[2] * c.colour[2]);
  }
  Accumulate(m->weight);
  Accumulate(m->red);
  Accumulate(m->green);
  Accumulate(m->blue);
  Accumulate(m->squares);

  std::vector<Box> boxes(1);
  std::vector<double> error(1, Variance(boxes[0], *m));
  if (colours.empty()) return {};
  // Cut the box of the largest error until there are enough, or none can be.
  while (static_cast<int>(boxes.size()) < count) {
    std::size_t worst = 0;
    for (std::size_t k = 1; k < boxes.size(); ++k)
      if (error[k] > error[worst]) worst = k;
    if (error[worst] <= 0) break;
    Box other;
    if (!Cut(boxes[worst], other, *m)) {
      error[worst] = 0;
      continue;
    }
    boxes.push_back(other);
    error[worst] = boxes[worst].Cells() > 1 ? Variance(boxes[worst], *m) : 0;
    error.push_back(other.Cells() > 1 ? Variance(other, *m) : 0);
  }
  std::vector<Rgb> palette;
  for (const Box& b : boxes) {
    const std::int64_t w = Volume(b, m->weight);
    if (w == 0) continue;
    palette.push_back({Mean(Volume(b, m->red), w), Mean(Volume(b, m->green), w), Mean(Volume(b, m->blue), w)});
  }
  return palette;
}

}  // namespace pcxshape
