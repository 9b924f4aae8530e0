#include "fixedl.h"

#include <cmath>
#include <cstdint>
#include <limits>

Fixedpoint cosine[ANGLE_STEPS];
Fixedpoint sine[ANGLE_STEPS];

Fixedpoint FixedMul(Fixedpoint m1, Fixedpoint m2) {
  const std::int64_t product = static_cast<std::int64_t>(m1) * m2;
  // Arithmetic shift (floor), then bits 16..47 of the product.
  return static_cast<Fixedpoint>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(product >> 16)));
}

namespace {
constexpr std::int64_t FIXED_MAX = std::numeric_limits<Fixedpoint>::max();
constexpr std::int64_t FIXED_MIN = std::numeric_limits<Fixedpoint>::min();

std::int64_t WideDividend(Fixedpoint dividend) { return static_cast<std::int64_t>(dividend) * 65536; }
}  // namespace

bool FixedDivFits(Fixedpoint dividend, Fixedpoint divisor) {
  if (divisor == 0) return false;
  const std::int64_t q = WideDividend(dividend) / divisor;  // |dividend * 65536| < 2^47: no overflow
  return q >= FIXED_MIN && q <= FIXED_MAX;
}

Fixedpoint FixedDiv(Fixedpoint dividend, Fixedpoint divisor) {
  if (divisor == 0) return dividend < 0 ? static_cast<Fixedpoint>(FIXED_MIN) : static_cast<Fixedpoint>(FIXED_MAX);
  const std::int64_t q = WideDividend(dividend) / divisor;
  if (q > FIXED_MAX) return static_cast<Fixedpoint>(FIXED_MAX);
  if (q < FIXED_MIN) return static_cast<Fixedpoint>(FIXED_MIN);
  return static_cast<Fixedpoint>(q);
}

void CreateLookupTables() {
  // The double nearest 3.14159265, a little short of pi: that shortfall
  // decides the entries at exact halves (sine[60], cosine[120]).
  const double P = 3.14159265;
  for (int i = 0; i < ANGLE_STEPS; ++i) {
    const double theta = ((i * 360.0) / 720.0) * P / 180.0;
    // Sine, cosine and the scaling stay at extended precision up to the
    // truncation: in double, sine[180], cosine[360] and sine[540] would
    // round to a whole +-65536.
    const long double c = std::cos(static_cast<long double>(theta)) * 65536.0L;
    const long double s = std::sin(static_cast<long double>(theta)) * 65536.0L;
    cosine[i] = static_cast<Fixedpoint>(c);
    sine[i] = static_cast<Fixedpoint>(s);
  }
}
