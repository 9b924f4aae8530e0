// The fades' port traffic at the emulated PC's DAC and status register: the
// access order of each palette read and load, the steps, and the retraces
// between.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/port_log.h"
#include "dos.h"
#include "fades.h"
#include "machine.h"

namespace {

using Palette = std::array<std::uint8_t, 768>;
using Log = std::vector<pc::PortAccess>;

constexpr unsigned DAC_READ_INDEX = 0x3C7, DAC_WRITE_INDEX = 0x3C8, DAC_DATA = 0x3C9, INPUT_STATUS = 0x3DA;
constexpr std::uint8_t VERTICAL_RETRACE = 0x08;

Palette Dac() {
  Palette d;
  std::copy(pc::dac_registers(), pc::dac_registers() + 768, d.begin());
  return d;
}

// Loads the DAC before the part of the test that is logged.
void LoadDac(const Palette& p) {
  dos::outportb(DAC_WRITE_INDEX, 0);
  for (std::uint8_t v : p) dos::outportb(DAC_DATA, v);
}

// The port accesses that `what` makes.
Log Logged(const std::function<void()>& what) {
  Log log;
  pc::log_port_accesses(&log);
  what();
  pc::log_port_accesses(nullptr);
  return log;
}

struct Step {
  int retraces_before = 0;  // retrace starts seen since the previous load
  Palette loaded{};
};

// The log as a series of palette loads. Fails on any access that is not part
// of a retrace wait or of a load in the order index, red, green, blue.
std::vector<Step> Loads(const Log& log, std::size_t from = 0) {
  std::vector<Step> steps;
  int retraces = 0;
  bool last_status_clear = false;
  std::size_t i = from;
  while (i < log.size()) {
    const auto& a = log[i];
    if (!a.write && a.port == INPUT_STATUS) {
      const bool set = a.value & VERTICAL_RETRACE;
      if (set && last_status_clear) ++retraces;
      last_status_clear = !set;
      ++i;
      continue;
    }
    Step step;
    step.retraces_before = retraces;
    for (int entry = 0; entry < 256; ++entry) {
      EXPECT_TRUE(i + 3 < log.size()) << "the log ends inside a load";
      if (::testing::Test::HasFailure()) return steps;
      EXPECT_TRUE(log[i].write && log[i].port == DAC_WRITE_INDEX && log[i].value == entry) << "at access " << i;
      for (int c = 0; c < 3; ++c) {
        const auto& d = log[i + 1 + c];
        EXPECT_TRUE(d.write && d.port == DAC_DATA) << "at access " << i + 1 + c;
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

class FadePorts : public ::testing::Test {
 protected:
  void SetUp() override { pc::reset_for_test(); }
  void TearDown() override { pc::log_port_accesses(nullptr); }
};

TEST_F(FadePorts, GetPaletteReadsEachEntryAfterWritingItsIndex) {
  Palette dac;
  for (int i = 0; i < 768; ++i) dac[i] = static_cast<std::uint8_t>(i % 64);
  LoadDac(dac);
  Palette got{};
  const Log log = Logged([&] { kuglario::GetPalette(got.data()); });
  EXPECT_EQ(got, dac);
  ASSERT_EQ(log.size(), 256u * 4);
  for (int entry = 0; entry < 256; ++entry) {
    const auto* a = &log[4 * entry];
    EXPECT_TRUE(a[0].write && a[0].port == DAC_READ_INDEX && a[0].value == entry);
    for (int c = 1; c <= 3; ++c) EXPECT_TRUE(!a[c].write && a[c].port == DAC_DATA);
  }
}

TEST_F(FadePorts, SetPaletteLoadsAllEntriesWithoutWaiting) {
  LoadDac(Filled(40));
  Palette black{};
  const auto steps = Loads(Logged([&] { kuglario::SetPalette(black.data()); }));
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].retraces_before, 0);
  EXPECT_EQ(Dac(), black);
}

// Fade in: the k-th load holds min(k, target) in every component.
TEST_F(FadePorts, FadeInStepsEveryComponentByOneUpToItsTarget) {
  Palette mixed;
  for (int i = 0; i < 768; ++i) mixed[i] = static_cast<std::uint8_t>((i * 7) % 64);
  const struct {
    const char* name;
    Palette target;
  } cases[] = {{"all 63", Filled(63)}, {"all 0", Filled(0)}, {"mixed", mixed}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pc::reset_for_test();
    const auto steps = Loads(Logged([&] { kuglario::FadeInPalette(c.target.data(), 1); }));
    ASSERT_EQ(steps.size(), 64u);
    for (int k = 1; k <= 64; ++k) {
      Palette expected;
      for (int i = 0; i < 768; ++i) expected[i] = std::min<int>(k, c.target[i]);
      ASSERT_EQ(steps[k - 1].loaded, expected) << "load " << k;
    }
    EXPECT_EQ(Dac(), c.target);
  }
}

TEST_F(FadePorts, FadeOutStartsFromTheDacAndStepsDownToBlack) {
  Palette dac = Filled(63);
  dac[5] = 10;
  LoadDac(dac);
  const Log log = Logged([] { kuglario::FadeOutPalette(1); });
  ASSERT_GE(log.size(), 256u * 4);
  for (int entry = 0; entry < 256; ++entry)  // the palette read first
    EXPECT_TRUE(log[4 * entry].write && log[4 * entry].port == DAC_READ_INDEX);
  const auto steps = Loads(log, 256 * 4);
  ASSERT_EQ(steps.size(), 64u);
  for (int k = 1; k <= 64; ++k) {
    EXPECT_EQ(steps[k - 1].loaded[0], std::max(63 - k, 0)) << "load " << k;
    EXPECT_EQ(steps[k - 1].loaded[5], std::max(10 - k, 0)) << "load " << k;
  }
  EXPECT_EQ(Dac(), Filled(0));
}

// `speed` retraces before every load; none at all for 0 or less.
TEST_F(FadePorts, FadesWaitSpeedRetracesBeforeEachLoad) {
  for (int speed : {-1, 0, 1, 2, 3}) {
    SCOPED_TRACE(speed);
    const int expected = speed > 0 ? speed : 0;
    pc::reset_for_test();
    const Palette target = Filled(63);
    for (const Step& s : Loads(Logged([&] { kuglario::FadeInPalette(target.data(), speed); })))
      ASSERT_EQ(s.retraces_before, expected);

    pc::reset_for_test();
    const auto out = Loads(Logged([&] { kuglario::FadeOutPalette(speed); }), 256 * 4);
    ASSERT_EQ(out.size(), 64u);
    for (const Step& s : out) ASSERT_EQ(s.retraces_before, expected);
  }
}

// Started inside a retrace, the wait reads the status register only, sees
// the retrace end and the next one begin, and returns with that one.
TEST_F(FadePorts, WaitVerticalRetraceWaitsOutARetraceInProgress) {
  kuglario::WaitVerticalRetrace();  // now at the start of a retrace
  const std::int64_t t0 = pc::clock_ns();
  const Log log = Logged([] { kuglario::WaitVerticalRetrace(); });
  ASSERT_GE(log.size(), 2u);
  for (const auto& a : log) ASSERT_TRUE(!a.write && a.port == INPUT_STATUS);
  const auto first_clear =
      std::find_if(log.begin(), log.end(), [](const auto& a) { return !(a.value & VERTICAL_RETRACE); });
  ASSERT_NE(first_clear, log.end()) << "the retrace in progress never ended";
  for (auto a = log.begin(); a != first_clear; ++a) EXPECT_TRUE(a->value & VERTICAL_RETRACE);
  for (auto a = first_clear; a + 1 != log.end(); ++a) EXPECT_FALSE(a->value & VERTICAL_RETRACE);
  EXPECT_TRUE(log.back().value & VERTICAL_RETRACE);
  EXPECT_NEAR(static_cast<double>(pc::clock_ns() - t0), 1e9 / 70, 1) << "one refresh of the 70 Hz text display";
}

}  // namespace
