// The DAC's port protocol, the retrace bit over virtual time, and the
// waits that share the one clock.
#include "core/display_timing.h"
#include "dos.h"
#include "modex.h"
#include "pc_test.h"

namespace {

using dos::inportb;
using dos::outportb;

// These tests drive the emulated ports with outportb and inportb and check the effect from
// outside, through dac_entry, the display timing, the clock and the speaker log. The DAC tests
// depend on the order of port accesses: an index is written first, then components move through
// the data port in threes. The timing tests read the clock before and after delays and status
// reads, so an expected time is an exact number of nanoseconds, not a tolerance.
constexpr unsigned DAC_READ_INDEX = 0x3C7, DAC_WRITE_INDEX = 0x3C8, DAC_DATA = 0x3C9, INPUT_STATUS = 0x3DA;
constexpr unsigned char RETRACE = 0x08;

class Ports : public PcTest {};

TEST_F(Ports, DataWritesFillAnEntryInThreesAndAdvanceTheWriteIndex) {
  outportb(DAC_WRITE_INDEX, 254);
  // Nine writes make three entries, 254, 255 and 0, which leaves the index at 1. The last value,
  // 0xFF, is stored as 0xFF & 0x3F = 63.
  for (unsigned char v : {1, 2, 3, 4, 5, 6, 7, 8, 0xFF}) outportb(DAC_DATA, v);
  EXPECT_EQ(dac_entry(254), (std::array<int, 3>{1, 2, 3}));
  EXPECT_EQ(dac_entry(255), (std::array<int, 3>{4, 5, 6}));
  EXPECT_EQ(dac_entry(0), (std::array<int, 3>{7, 8, 63})) << "255 wraps to 0; values keep 6 bits";
  EXPECT_EQ(inportb(DAC_WRITE_INDEX), 1);
}

TEST_F(Ports, AnEntryChangesOnlyWithItsThirdComponent) {
  outportb(DAC_WRITE_INDEX, 7);
  outportb(DAC_DATA, 1);
  outportb(DAC_DATA, 2);
  // Two components are pending here, so the entry still shows the 42, 42, 42 it had before the
  // writes.
  EXPECT_EQ(dac_entry(7), (std::array<int, 3>{42, 42, 42}));
  outportb(DAC_DATA, 3);
  EXPECT_EQ(dac_entry(7), (std::array<int, 3>{1, 2, 3}));
}

TEST_F(Ports, DataReadsFollowTheReadIndexNotTheWriteIndex) {
  outportb(DAC_WRITE_INDEX, 40);
  outportb(DAC_READ_INDEX, 20);  // text DAC entry 20 is brown, 21 is 42, 21, 63
  EXPECT_EQ(inportb(DAC_READ_INDEX), 3) << "the DAC state says: reading";
  int got[6];
  for (int& v : got) v = inportb(DAC_DATA);
  EXPECT_EQ((std::array<int, 6>{got[0], got[1], got[2], got[3], got[4], got[5]}),
            (std::array<int, 6>{42, 21, 0, 42, 21, 42}));
  // Six reads have moved the read index on by two entries, yet these writes must still land at 40,
  // the index set before reading began.
  for (unsigned char v : {9, 9, 9}) outportb(DAC_DATA, v);
  EXPECT_EQ(dac_entry(40), (std::array<int, 3>{9, 9, 9}));
  outportb(DAC_READ_INDEX, 255);
  for (int i = 0; i < 3; ++i) inportb(DAC_DATA);
  EXPECT_EQ(inportb(DAC_DATA), 0) << "after entry 255 the read index wraps to entry 0";
}

TEST_F(Ports, RetraceBitIsSetForTheRetracePulseAtEachRefresh) {
  x_set_mode(1, 320);
  const pc::DisplayTiming& timing = pc::display_timing();
  EXPECT_EQ(timing.refresh_hz(), 60);
  std::int64_t start = pc::clock_ns();
  EXPECT_TRUE(inportb(INPUT_STATUS) & RETRACE) << "a refresh starts with the retrace";
  dos::delay(1);
  EXPECT_FALSE(inportb(INPUT_STATUS) & RETRACE);
  dos::delay(16);  // 17 ms: just past the next refresh's start at 16.67 ms
  EXPECT_EQ(timing.refresh_at(pc::clock_ns()), 1);
  // The clock is about 0.33 ms into refresh 1, so whether the bit is set depends on the pulse
  // length, and the expectation is computed from it.
  EXPECT_EQ(bool(inportb(INPUT_STATUS) & RETRACE), pc::clock_ns() - timing.refresh_time(1) < pc::VERTICAL_RETRACE_NS);
  EXPECT_EQ(timing.refresh_time(60) - start, pc::NS_PER_SECOND);
}

// The viewer's wait: out of a retrace in progress, then into the next.
int wait_vertical_retrace() {
  int reads = 0;
  // The comma counts a read before testing its bit, so the read that ends a loop counts too and
  // the smallest result is 2.
  while (++reads, inportb(INPUT_STATUS) & RETRACE) {}
  while (++reads, !(inportb(INPUT_STATUS) & RETRACE)) {}
  return reads;
}

TEST_F(Ports, PollingLoopWaitsExactlyOneRefreshPerCallInBothModes) {
  struct Case {
    bool graphics;
    int hz;
  };
  for (Case c : {Case{false, 70}, Case{true, 60}}) {
    if (c.graphics)
      x_set_mode(1, 320);
    else
      x_text_mode();
    const pc::DisplayTiming& timing = pc::display_timing();
    dos::delay(3);
    wait_vertical_retrace();
    std::int64_t first = pc::clock_ns();
    // Later calls are checked relative to k, the refresh on which this first, aligning wait ended.
    std::int64_t k = timing.refresh_at(first);
    EXPECT_EQ(first, timing.refresh_time(k)) << "ends at a retrace's start";
    for (int i = 1; i <= c.hz; ++i) {
      int reads = wait_vertical_retrace();
      ASSERT_LE(reads, 4) << "a poll loop waits instead of spinning";
      ASSERT_EQ(pc::clock_ns(), timing.refresh_time(k + i));
    }
    // Refresh times must not accumulate rounding: 60 periods truncated to 16,666,666 ns would end
    // 40 ns short of a second.
    EXPECT_EQ(pc::clock_ns() - first, pc::NS_PER_SECOND) << c.hz << " refreshes are one second";
  }
}

TEST_F(Ports, OtherCallsBetweenReadsLetAReadReportTheCurrentBit) {
  x_set_mode(1, 320);
  dos::delay(2);
  std::int64_t t = pc::clock_ns();
  EXPECT_FALSE(inportb(INPUT_STATUS) & RETRACE);
  // The drawing call separates the two status reads, so the second is not taken for a polling loop
  // and does not move the clock.
  x_put_pix(0, 0, 0, 1);
  EXPECT_FALSE(inportb(INPUT_STATUS) & RETRACE);
  EXPECT_EQ(pc::clock_ns(), t) << "no time passed for a read after another call";
}

TEST_F(Ports, DelayRunsOnTheVirtualClock) {
  std::int64_t t = pc::clock_ns();
  dos::delay(1000);
  EXPECT_EQ(pc::clock_ns() - t, pc::NS_PER_SECOND);
  dos::delay(0);
  EXPECT_EQ(pc::clock_ns() - t, pc::NS_PER_SECOND);
}

TEST_F(Ports, UnknownPortsReadAsOpenBusAndIgnoreWrites) {
  outportb(0x60, 1);
  EXPECT_EQ(inportb(0x60), 0xFF);
}

TEST_F(Ports, SpeakerLogsEachToneInVirtualTime) {
  dos::delay(20);
  dos::sound(7);
  dos::delay(1000);
  dos::nosound();
  dos::sound(440);
  dos::sound(880);
  dos::delay(5);
  dos::nosound();
  const auto& log = pc::speaker_log();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].hz, 7u);
  EXPECT_EQ(log[0].start_ns, 20 * pc::NS_PER_MS);
  EXPECT_EQ(log[0].length_ns, pc::NS_PER_SECOND);
  // The 440 Hz tone is replaced at the same instant it starts, and it still gets an entry, with
  // length 0.
  EXPECT_EQ(log[1].length_ns, 0);
  EXPECT_EQ(log[2].hz, 880u);
  EXPECT_EQ(log[2].length_ns, 5 * pc::NS_PER_MS);
}

}  // namespace
