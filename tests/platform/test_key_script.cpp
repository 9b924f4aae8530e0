// DOSVGA_KEYS: the parser's good and bad scripts, and how a headless run
// plays one: a key at a time, waits on the virtual clock, the idle limit.
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "backend.h"
#include "dos.h"
#include "headless/headless_backend.h"
#include "headless/key_script.h"
#include "keyboard.h"
#include "modex.h"
#include "pc_test.h"

namespace {

using pc::ScriptItem;

// The items as short words: k65 (key code), s72 (scan code only), w250000000, pNAME.
std::string describe(const std::vector<ScriptItem>& items) {
  std::ostringstream out;
  for (const ScriptItem& i : items) {
    // A key is shown by its code when it has one, and by its scan code only when the code is 0:
    // the letter a gives k97, while Up gives s72. A test on letters therefore says nothing about
    // their scan codes.
    if (i.kind == ScriptItem::TYPE_KEY && i.key.ascii) out << " k" << int{i.key.ascii};
    if (i.kind == ScriptItem::TYPE_KEY && !i.key.ascii) out << " s" << int{i.key.scan};
    if (i.kind == ScriptItem::WAIT) out << " w" << i.wait_ns;
    if (i.kind == ScriptItem::SNAP) out << " p" << i.snap_name;
  }
  // Each item writes a blank before itself, and substr(1) drops the first one. The empty case is
  // handled apart because substr(1) on an empty string throws std::out_of_range, and the empty
  // script in the table below takes that path.
  return out.str().empty() ? "" : out.str().substr(1);
}

TEST(KeyScript, GoodScripts) {
  struct Case {
    const char* script;
    const char* items;
  };
  // Doubled braces stand for literal ones, so {{x}} is three keys: 123, 120, 125. Waits are held
  // in nanoseconds, so 1.5s becomes 1500000000. The row with 3600s is the longest wait taken;
  // 3601s is among the bad scripts.
  const Case cases[] = {
      {"", ""},
      {"aZ 1", "k97 k90 k32 k49"},
      {"{Enter}{Esc}{Backspace}{Tab}", "k13 k27 k8 k9"},
      {"{Up}{Down}{Left}{Right}{Home}{End}{PgUp}{PgDn}{Ins}{Del}", "s72 s80 s75 s77 s71 s79 s73 s81 s82 s83"},
      {"{F1}{F10}", "s59 s68"},
      {"{{x}}", "k123 k120 k125"},
      {"{wait 250ms}{wait 2s}{wait 1.5s}{wait 0ms}", "w250000000 w2000000000 w1500000000 w0"},
      {"{wait 3600s}", "w3600000000000"},
      {"{snap title}{snap frame-2_b.x}", "ptitle pframe-2_b.x"},
      {"\xC3\xA9\xE2\x94\x80", "k130 k196"},  // é and ─ in UTF-8: their CP437 codes
  };
  for (const Case& c : cases) {
    std::string error;
    auto items = pc::parse_key_script(c.script, error);
    // This must be an ASSERT: the next line dereferences items, which holds nothing when the
    // script was refused.
    ASSERT_TRUE(items) << c.script << ": " << error;
    EXPECT_EQ(describe(*items), c.items) << c.script;
  }
}

TEST(KeyScript, BadScriptsAreRefusedNamingTheItem) {
  struct Case {
    const char* script;
    // Only a part of the message, looked up with find, so the words around it may change without
    // breaking the test.
    const char* named;
  };
  const Case cases[] = {
      {"ab{Foo}", "unknown item {Foo}"},
      {"{enter}", "unknown item {enter}"},
      {"{F11}", "unknown item {F11}"},
      {"{}", "unknown item {}"},
      {"{wait}", "malformed item {wait}"},
      {"{wait 5}", "malformed item {wait 5}"},
      {"{wait 5 s}", "malformed item {wait 5 s}"},
      {"{wait -1s}", "malformed item {wait -1s}"},
      {"{wait 1.2.3s}", "malformed item {wait 1.2.3s}"},
      {"{wait 5min}", "malformed item {wait 5min}"},
      {"{wait 99999999s}", "malformed item {wait 99999999s}"},
      {"{wait 3601s}", "malformed item {wait 3601s}"},
      {"{wait 3600000.5ms}", "malformed item {wait 3600000.5ms}"},
      {"{snap}", "malformed item {snap}"},
      {"{snap ../up}", "malformed item {snap ../up}"},
      {"{snap a b}", "malformed item {snap a b}"},
      {"x{Enter", "unterminated item \"{Enter\""},
      {"{Up{Down}", "unterminated item \"{Up\""},
      {"a}b", "lone \"}\""},
      {"\xE4\xB8\x80", "not in code page 437"},
      {"\xFF", "\"\\xff\" is no key of the PC"},  // a broken byte never reaches the terminal raw
      {"{\x1b[2J}", "unknown item {\\x1b[2J}"},
      {"\xC1\x81", "not in code page 437"},  // an overlong "A" is no character
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(pc::parse_key_script(c.script, error)) << c.script;
    EXPECT_NE(error.find(c.named), std::string::npos) << c.script << " gave: " << error;
  }
}

TEST(KeyScript, AResetWithABadScriptIsRefused) {
  // The reset itself throws, so a bad script stops a run before the program has read a key.
  EXPECT_THROW(pc::reset_for_test(with_keys("{Nope}")), std::invalid_argument);
}

class Script : public PcTest {};

TEST_F(Script, KeysArriveOneAtATimeAsTheProgramTakesThem) {
  pc::reset_for_test(with_keys("abc{Up}"));
  std::vector<int> codes;
  // Four keys take five reads, because Up arrives as two codes, 0 and then 72. Between those two
  // reads kbhit must still say that something is there.
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(dos::kbhit());
    EXPECT_LE(pc::keyboard_waiting(), 1);
    codes.push_back(dos::getch());
  }
  EXPECT_EQ(codes, (std::vector<int>{'a', 'b', 'c', 0, 72}));
  EXPECT_EQ(pc::clock_ns(), 0) << "typing takes no time";
}

TEST_F(Script, AWaitStartsWhenTheKeyBeforeItHasBeenRead) {
  pc::reset_for_test(with_keys("a{wait 1s}b"));
  // The three seconds pass while 'a' is still unread. Had the wait begun when 'a' was delivered,
  // it would be over by now and the kbhit below would find 'b'.
  dos::delay(3000);
  EXPECT_EQ(dos::getch(), 'a');
  EXPECT_FALSE(dos::kbhit()) << "the wait only began now";
  EXPECT_EQ(dos::getch(), 'b');
  EXPECT_EQ(pc::clock_ns(), 4'000'000'000 + 0) << "three seconds of delay, then the second of the wait";
}

// Thrown out of the idle handler to leave a getch that has no more keys to return. A type of its
// own keeps EXPECT_THROW from accepting some other failure.
struct IdleLimitReached {};

pc::HeadlessOptions idle_after(const char* keys, double seconds) {
  pc::HeadlessOptions options = with_keys(keys);
  options.idle_limit_s = seconds;
  options.on_idle_limit = [] { throw IdleLimitReached{}; };
  return options;
}

TEST_F(Script, WaitingForAKeyBeyondTheIdleLimitEndsTheRun) {
  pc::reset_for_test(idle_after("x", 30));
  EXPECT_EQ(dos::getch(), 'x');
  EXPECT_THROW(dos::getch(), IdleLimitReached);
  // 'x' was read at time 0, so the whole limit of 30 s counts from there and the clock stops
  // exactly on it.
  EXPECT_EQ(pc::clock_ns(), 30'000'000'000);
}

TEST_F(Script, PollingKbhitCountsAsWaitingForAKey) {
  pc::reset_for_test(idle_after("", 5));
  x_set_mode(1, 320);
  x_set_doublebuffer(240);
  std::int64_t start = pc::clock_ns();
  EXPECT_THROW(
      for (;;) {
        // The flip is what moves the virtual clock here, on to the next retrace; a loop of bare
        // kbhit calls would not bring the limit nearer.
        x_page_flip(0, 0);
        if (dos::kbhit()) break;
      },
      IdleLimitReached);
  // Time advances a frame at a time in this loop, so the limit need not be met on the exact
  // nanosecond; 2e7 allows 20 ms either way.
  EXPECT_NEAR(static_cast<double>(pc::clock_ns() - start), 5e9, 2e7);
}

TEST_F(Script, WorkWithoutAskingForKeysIsNotIdle) {
  pc::reset_for_test(idle_after("", 1));
  // This one question starts a stretch of waiting at time 0. The delay after it lasts ten times
  // the limit and stands outside EXPECT_THROW, so a limit met during it would fail the test.
  dos::kbhit();
  dos::delay(10'000);
  EXPECT_THROW(
      {
        dos::delay(100);  // asked again after a long pause: a fresh stretch of waiting
        std::int64_t asked = pc::clock_ns();
        try {
          dos::getch();
        } catch (IdleLimitReached&) {
          EXPECT_EQ(pc::clock_ns() - asked, 1'000'000'000);
          throw;
        }
      },
      IdleLimitReached);
}

// A machine link with no keys, for the backend on its own.
class NoKeys final : public pc::MachineLink {
 public:
  bool put_key(pc::PcKey) override { return false; }
  // Always false, so the wait in the test below is not cut short by a key.
  bool has_key() override { return false; }
  bool save_snapshot(const std::string&, const std::string&, const pc::ShownScreen&) override { return false; }
  bool save_screenshot(const std::string&, const std::string&, const pc::ShownFrame&) override { return false; }
  std::string recording_file() override { return ""; }
  std::string start_recording(const std::string&, std::string&) override { return ""; }
  void finish_recording() override {}
  std::string screen_text() override { return ""; }
  std::size_t work_file(std::uint8_t*, std::size_t) override { return 0; }
};

TEST(HeadlessBackend, OneLongWaitForAKeyMeetsTheIdleLimitOnceEachLimit) {
  // A wait of 5 s for a key, with a limit of 2 s and a handler that
  // returns: the limit is met at 2 s, and again 2 s later.
  NoKeys machine;
  pc::BackendOptions options;
  // The options keep a pointer to the local machine. It is declared before the backend and so is
  // destroyed after it.
  options.machine = &machine;
  options.headless.idle_limit_s = 2;
  std::vector<std::int64_t> met;
  std::unique_ptr<pc::Backend> backend;
  options.headless.on_idle_limit = [&] {
    // The lambda holds the backend variable by reference and reads it only when called. It must
    // not run before make_headless_backend has returned, as the pointer is still null until then.
    met.push_back(backend->now_ns());
    if (met.size() > 2) throw IdleLimitReached{};  // met again and again: the wait would never end
  };
  std::string error;
  backend = pc::make_headless_backend(options, error);
  ASSERT_TRUE(backend) << error;
  EXPECT_NO_THROW(backend->wait_until(backend->now_ns() + 5'000'000'000, true));
  // Limits fall at 2 s and 4 s; the next would be at 6 s, past the end of the wait. The handler's
  // return lets the wait go on to its own end at 5 s.
  EXPECT_EQ(met, (std::vector<std::int64_t>{2'000'000'000, 4'000'000'000}));
  EXPECT_EQ(backend->now_ns(), 5'000'000'000);
}

}  // namespace
