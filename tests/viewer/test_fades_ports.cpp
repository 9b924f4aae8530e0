// The fades' port traffic, recorded by the stand-in DOS layer: the access
// order of each palette read and load, the steps, and the retraces between.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "fades.h"
#include "fake_dos.h"

namespace {

using Palette = std::array<std::uint8_t, 768>;

struct Step {
  int retraces_before = 0;  // retrace starts seen since the previous load
  Palette loaded{};
};

// The log as a series of palette loads. Fails on any access that is not part
// of a retrace wait or of a load in the order index, red, green, blue.
std::vector<Step> Loads(const std::vector<fake_dos::PortAccess>& log, std::size_t from = 0) {
  std::vector<Step> steps;
  int retraces = 0;
  bool last_status_clear = false;
  std::size_t i = from;
  while (i < log.size()) {
    const auto& a = log[i];
    if (!a.write && a.port == 0x3DA) {
      const bool set = a.value & 0x08;
      if (set && last_status_clear) ++retraces;
      last_status_clear = !set;
      ++i;
      continue;
    }
    Step step;
    step.retraces_before = retraces;
    for (int entry = 0; entry < 256; ++entry) {
      EXPECT_TRUE(log[i].write && log[i].port == 0x3C8 && log[i].value == entry) << "at access " << i;
      for (int c = 0; c < 3; ++c) {
        const auto& d = log[i + 1 + c];
        EXPECT_TRUE(d.write && d.port == 0x3C9) << "at access " << i + 1 + c;
        step.loaded[3 * entry + c] = d.value;
      }
      i += 4;
      if (::testing::Test::HasFailure()) return steps;
    }
    steps.push_back(step);
    retraces = 0;
    last_status_clear = false;
  }
  return steps;
}

Palette Filled(std::uint8_t v) {
  Palette p;
  p.fill(v);
  return p;
}

TEST(GetPalette, ReadsEachEntryAfterWritingItsIndex) {
  auto& dos = fake_dos::Reset();
  for (int i = 0; i < 768; ++i) dos.dac[i] = static_cast<std::uint8_t>(i % 64);
  Palette got{};
  kuglario::GetPalette(got.data());
  EXPECT_EQ(got, dos.dac);
  ASSERT_EQ(dos.log.size(), 256u * 4);
  for (int entry = 0; entry < 256; ++entry) {
    const auto* a = &dos.log[4 * entry];
    EXPECT_TRUE(a[0].write && a[0].port == 0x3C7 && a[0].value == entry);
    for (int c = 1; c <= 3; ++c) EXPECT_TRUE(!a[c].write && a[c].port == 0x3C9);
  }
}

TEST(SetPalette, LoadsAllEntriesWithoutWaiting) {
  auto& dos = fake_dos::Reset();
  dos.dac = Filled(40);
  Palette black{};
  kuglario::SetPalette(black.data());
  const auto steps = Loads(dos.log);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].retraces_before, 0);
  EXPECT_EQ(dos.dac, black);
}

// Fade in: the k-th load holds min(k, target) in every component.
TEST(FadeInPalette, StepsEveryComponentByOneUpToItsTarget) {
  Palette mixed;
  for (int i = 0; i < 768; ++i) mixed[i] = static_cast<std::uint8_t>((i * 7) % 64);
  const struct {
    const char* name;
    Palette target;
  } cases[] = {{"all 63", Filled(63)}, {"all 0", Filled(0)}, {"mixed", mixed}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& dos = fake_dos::Reset();
    kuglario::FadeInPalette(c.target.data(), 1);
    const auto steps = Loads(dos.log);
    ASSERT_EQ(steps.size(), 64u);
    for (int k = 1; k <= 64; ++k) {
      Palette expected;
      for (int i = 0; i < 768; ++i) expected[i] = std::min<int>(k, c.target[i]);
      ASSERT_EQ(steps[k - 1].loaded, expected) << "load " << k;
    }
    EXPECT_EQ(dos.dac, c.target);
  }
}

TEST(FadeOutPalette, StartsFromTheDacAndStepsDownToBlack) {
  auto& dos = fake_dos::Reset();
  dos.dac = Filled(63);
  dos.dac[5] = 10;
  kuglario::FadeOutPalette(1);
  ASSERT_GE(dos.log.size(), 256u * 4);
  for (int entry = 0; entry < 256; ++entry)  // the palette read first
    EXPECT_TRUE(dos.log[4 * entry].write && dos.log[4 * entry].port == 0x3C7);
  const auto steps = Loads(dos.log, 256 * 4);
  ASSERT_EQ(steps.size(), 64u);
  for (int k = 1; k <= 64; ++k) {
    EXPECT_EQ(steps[k - 1].loaded[0], std::max(63 - k, 0)) << "load " << k;
    EXPECT_EQ(steps[k - 1].loaded[5], std::max(10 - k, 0)) << "load " << k;
  }
  EXPECT_EQ(dos.dac, Filled(0));
}

// `speed` retraces before every load; none at all for 0 or less.
TEST(Fades, WaitSpeedRetracesBeforeEachLoad) {
  for (int speed : {-1, 0, 1, 2, 3}) {
    SCOPED_TRACE(speed);
    const int expected = speed > 0 ? speed : 0;
    auto& dos = fake_dos::Reset();
    const Palette target = Filled(63);
    kuglario::FadeInPalette(target.data(), speed);
    for (const Step& s : Loads(dos.log)) ASSERT_EQ(s.retraces_before, expected);

    fake_dos::Reset();
    kuglario::FadeOutPalette(speed);
    const auto out = Loads(fake_dos::Get().log, 256 * 4);
    ASSERT_EQ(out.size(), 64u);
    for (const Step& s : out) ASSERT_EQ(s.retraces_before, expected);
  }
}

// Started inside a retrace, the wait sees it end and the next one begin.
TEST(WaitVerticalRetrace, WaitsOutARetraceInProgress) {
  auto& dos = fake_dos::Reset();  // one read left of the present retrace
  kuglario::WaitVerticalRetrace();
  EXPECT_EQ(dos.status_reads % fake_dos::RETRACE_PERIOD, fake_dos::RETRACE_PERIOD - fake_dos::RETRACE_READS + 1);
  EXPECT_EQ(dos.log.size(), static_cast<std::size_t>(fake_dos::RETRACE_PERIOD));
}

}  // namespace
