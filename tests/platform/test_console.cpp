// The DOS console: teletype output on the text screen, key reading, line
// input, and the BIOS keyboard buffer under them.
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/keyboard_buffer.h"
#include "dos.h"
#include "keyboard.h"
#include "pc_test.h"

namespace {

// Drives the console calls in dos:: and checks what they did through the pc:: queries for screen
// text, cursor, waiting keys and clock. Keys come in two ways: type_text puts them in the keyboard
// buffer at once, while with_keys hands a script to the reset, and its waits pass on the virtual
// clock. Screen, buffer and clock are shared by the calls within a test, so the output and gets
// tables begin each case with reset_for_test.
class Console : public PcTest {};

// Comparing several rows at once also proves that the rows a case expects to be empty stayed so: a
// stray line feed or wrap would show up there.
std::vector<std::string> rows(int n) {
  std::vector<std::string> r;
  for (int i = 0; i < n; ++i) r.push_back(pc::text_row(i));
  return r;
}

TEST_F(Console, TeletypeOutputHandlesControlCodes) {
  struct Case {
    const char* text;
    std::vector<std::string> rows;
    int row, col;
  };
  // clang-format off
  const Case cases[] = {
      {"ab\rc", {"cb", ""}, 0, 1},
      {"ab\ncd", {"ab", "cd"}, 1, 2},
      {"abc\b\bX", {"aXc", ""}, 0, 2},
      {"\b\bX", {"X", ""}, 0, 1},           // backspace stops at column 0
      {"a\tX", {"a       X", ""}, 0, 9},   // tab to the next multiple of 8
      {"a\aX", {"aX", ""}, 0, 2},           // the bell shows nothing
      {"\x01\xC4", {"\u263A\u2500", ""}, 0, 2},  // other codes are glyphs
  };
  // clang-format on
  for (const Case& c : cases) {
    pc::reset_for_test();
    dos::printf("%s", c.text);
    SCOPED_TRACE(c.text);
    EXPECT_EQ(rows(2), c.rows);
    EXPECT_EQ(pc::cursor_row(), c.row);
    EXPECT_EQ(pc::cursor_col(), c.col);
  }
}

TEST_F(Console, LongLinesWrapAndTheScreenScrollsAtTheBottom) {
  dos::printf("%s", std::string(85, 'w').c_str());
  EXPECT_EQ(pc::text_row(1), "wwwww");
  pc::reset_for_test();
  for (int i = 0; i < 27; ++i) dos::printf("line %d\n", i);
  EXPECT_EQ(pc::text_row(0), "line 3");
  EXPECT_EQ(pc::text_row(23), "line 26");
  EXPECT_EQ(pc::text_row(24), "");
  EXPECT_EQ(pc::cursor_row(), 24);
  EXPECT_EQ(pc::text_attr(24, 0), 0x07);
  // puts adds a line end of its own: the word is written on row 24, then the scroll lifts it to
  // row 23.
  dos::puts("last");
  EXPECT_EQ(pc::text_row(23), "last");
}

TEST_F(Console, ClrscrEmptiesTheScreenAndHomesTheCursor) {
  dos::printf("hello\nworld");
  dos::clrscr();
  EXPECT_EQ(pc::text_row(0), "");
  EXPECT_EQ(pc::text_row(1), "");
  EXPECT_EQ(pc::cursor_row(), 0);
  EXPECT_EQ(pc::cursor_col(), 0);
  dos::_setcursortype(dos::_NOCURSOR);
  EXPECT_EQ(pc::cursor_type(), 0);
  dos::_setcursortype(dos::_NORMALCURSOR);
  EXPECT_EQ(pc::cursor_type(), 2);
}

// Keys with a character give one code (Enter 13, Tab 9), the others two: {Up} is 0 and then 72.
// The doubled brace at the end stands for a single '{'.
TEST_F(Console, KeysWithoutACharacterGiveZeroThenTheirScanCode) {
  pc::type_text("a{Up}{F1}{F10}{Del}{Enter}{Esc}{Backspace}{Tab}{{");
  std::vector<int> codes;
  while (dos::kbhit()) codes.push_back(dos::getch());
  EXPECT_EQ(codes, (std::vector<int>{'a', 0, 72, 0, 59, 0, 68, 0, 83, 13, 27, 8, 9, '{'}));
}

// One key press takes two getch calls here, so kbhit has to answer for the half-read key as well
// as for the buffer.
TEST_F(Console, KbhitSeesAPendingSecondCodeAndConsumesNothing) {
  pc::type_text("{Down}");
  EXPECT_TRUE(dos::kbhit());
  EXPECT_TRUE(dos::kbhit());
  EXPECT_EQ(dos::getch(), 0);
  EXPECT_TRUE(dos::kbhit()) << "the scan code is still to come";
  EXPECT_EQ(dos::getch(), 80);
  EXPECT_FALSE(dos::kbhit());
}

// Twenty letters are typed: a to o are kept, p to t are dropped, and nothing already waiting is
// overwritten. Once the buffer has been drained it accepts keys again.
TEST_F(Console, TheBufferHoldsFifteenKeys) {
  pc::type_text("abcdefghijklmnopqrst");
  EXPECT_EQ(pc::keyboard_waiting(), 15);
  std::string got;
  while (dos::kbhit()) got += static_cast<char>(dos::getch());
  EXPECT_EQ(got, "abcdefghijklmno");
  EXPECT_TRUE(pc::keyboard_put({'x', 0}));
}

TEST_F(Console, NamedKeysAreTheKeyboardsCodes) {
  struct Case { const char* name; int ascii, scan; };
  const Case cases[] = {{"Up", 0, 72},   {"Left", 0, 75},  {"Right", 0, 77}, {"Down", 0, 80}, {"Home", 0, 71},
                        {"End", 0, 79},  {"PgUp", 0, 73},  {"PgDn", 0, 81},  {"Ins", 0, 82},  {"Del", 0, 83},
                        {"F1", 0, 59},   {"F10", 0, 68},   {"Enter", 13, 28}, {"Esc", 27, 1}, {"Backspace", 8, 14},
                        {"Tab", 9, 15}};
  for (const Case& c : cases) {
    auto key = pc::named_key(c.name);
    ASSERT_TRUE(key) << c.name;
    EXPECT_EQ(key->ascii, c.ascii) << c.name;
    EXPECT_EQ(key->scan, c.scan) << c.name;
  }
  // Names must match exactly, including case, and the function keys tested beyond F10 are unknown.
  EXPECT_FALSE(pc::named_key("F11"));
  EXPECT_FALSE(pc::named_key("up"));
}

TEST_F(Console, TypedTextIsReadAsAKeyScript) {
  // After the two bytes of the accented letter, the first two braces make one '{' and the third
  // opens {Up}.
  pc::type_text("\xC3\xA9{{{Up}");  // é in UTF-8 is its CP437 code
  EXPECT_EQ(dos::getch(), 0x82);
  EXPECT_EQ(dos::getch(), '{');
  EXPECT_EQ(dos::getch(), 0);
  EXPECT_EQ(dos::getch(), 72);
  for (const char* wrong : {"a{Foo}", "{wait 1s}", "x}"}) EXPECT_THROW(pc::type_text(wrong), std::invalid_argument) << wrong;
}

TEST_F(Console, GetcheEchoesGetchDoesNot) {
  pc::type_text("xy");
  EXPECT_EQ(dos::getch(), 'x');
  EXPECT_EQ(pc::text_row(0), "");
  EXPECT_EQ(dos::getche(), 'y');
  EXPECT_EQ(pc::text_row(0), "y");
}

// The size counts the terminating zero, so 5 leaves room for four characters and 1 for none. In
// the backspace case e to h are dropped, the backspace removes d, and x takes its place, giving
// "abcx".
TEST_F(Console, GetsEditsWithBackspaceEndsAtEnterAndNeverOverruns) {
  struct Case {
    const char* keys;
    int size;
    const char* line;
  };
  // clang-format off
  const Case cases[] = {
      {"hello{Enter}", 80, "hello"},
      {"helo{Backspace}lo{Enter}", 80, "hello"},
      {"{Backspace}{Backspace}ok{Enter}", 80, "ok"},
      {"a{Up}b{F5}c{Enter}", 80, "abc"},   // keys without a character are no text
      {"abcdefgh{Enter}", 5, "abcd"},      // the rest of a long line is dropped
      {"abcdefgh{Backspace}x{Enter}", 5, "abcx"},
      {"{Enter}", 80, ""},
      {"abc{Enter}", 1, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    pc::reset_for_test();
    pc::type_text(c.keys);
    char buffer[96];
    // The filler makes a write past the given size visible: with size 5, bytes 5 to 95 must still
    // be 'Z' afterwards.
    std::memset(buffer, 'Z', sizeof buffer);
    SCOPED_TRACE(c.keys);
    EXPECT_EQ(dos::gets(buffer, c.size), buffer);
    EXPECT_STREQ(buffer, c.line);
    for (std::size_t i = static_cast<std::size_t>(c.size); i < sizeof buffer; ++i) ASSERT_EQ(buffer[i], 'Z');
    EXPECT_EQ(pc::text_row(0), c.line) << "the line is echoed as edited";
    EXPECT_EQ(pc::cursor_row(), 1);
    EXPECT_EQ(pc::cursor_col(), 0);
  }
}

TEST_F(Console, GetchWaitsOnTheClockUntilAScriptedKeyArrives) {
  pc::reset_for_test(with_keys("{wait 2s}k"));
  EXPECT_EQ(dos::getch(), 'k');
  EXPECT_GE(pc::clock_ns(), 2'000'000'000);
  EXPECT_LT(pc::clock_ns(), 2'100'000'000);
}

TEST_F(Console, PollingKbhitLetsTimePassARefreshAtATime) {
  pc::reset_for_test(with_keys("{wait 500ms}k"));
  int polls = 0;
  while (!dos::kbhit()) ++polls;
  EXPECT_GE(pc::clock_ns(), 500'000'000);
  EXPECT_LT(pc::clock_ns(), 520'000'000);
  // Half a second holds 35 refreshes at 70 Hz; the bound of 72 allows about two polls for each.
  EXPECT_LE(polls, 2 * 36) << "about one poll per 70 Hz refresh, not a spin";
  EXPECT_EQ(dos::getch(), 'k');
}

}  // namespace
