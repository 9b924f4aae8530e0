/*
 * Times one FixedMul or FixedDiv call per iteration on constant operands.
 */
#include <benchmark/benchmark.h>

#include "fixedl.h"

static void BM_FixedMul(benchmark::State& state) {
  Fixedpoint a = IntToFixed(123) + 4567, b = 46340;
  for (auto _ : state) {
    // Hides the operands' values on each pass; otherwise the product could be folded to a
    // constant.
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    benchmark::DoNotOptimize(FixedMul(a, b));
  }
}
BENCHMARK(BM_FixedMul);

static void BM_FixedDiv(benchmark::State& state) {
  // The quotient, about -0.137, is in range, so FixedDiv doesn't clamp.
  Fixedpoint a = IntToFixed(123) + 4567, b = IntToFixed(-900);
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    benchmark::DoNotOptimize(FixedDiv(a, b));
  }
}
BENCHMARK(BM_FixedDiv);
