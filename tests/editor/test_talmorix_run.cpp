// The program as users run it: build/bin/talmorix on the headless PC.
#include <gtest/gtest.h>

#include <algorithm>

#include "file_contents.h"
#include "golden_image.h"
#include "run_talmorix.h"
#include "temp_dir.h"

namespace talmorix {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;
using test_support::matches_golden;
using test_support::read_bytes;
using test_support::read_file;
using test_support::read_lines;
using test_support::write_bytes;

// Each test gets a fresh folder, passed to the program run and removed from the next test's sight.
// A {snap name} in the key script leaves its picture under snap/ there, as name.txt for a text
// screen, name.png for pixels, or both. They are read after the run has ended, so one run can
// serve many checks.
class TalmorixRun : public ::testing::Test {
 protected:
  test_support::TempDir dir{"talmorix_test"};
  fs::path snap(const std::string& name) const { return dir.path() / "snap" / name; }

  // Where `text` stands on a text snapshot, or -1.
  int RowOf(const std::string& screen, const std::string& text) const {
    const auto lines = read_lines(snap(screen + ".txt"));
    // The whole line must match, so a message with anything before or after it counts as not
    // found. The first match wins.
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == text) return static_cast<int>(i);
    return -1;
  }
};

// Counts lit pixels strictly inside the frame, whose lines stand at x 0 and 319 and y 34 and 239.
// It counts pixels, not dots: two dots that land on one pixel give 1.
int DotsInWindow(const Picture& pic) {
  int n = 0;
  for (int y = 35; y <= 238; ++y)
    for (int x = 1; x <= 318; ++x) n += pic.at(x, y) != 0;
  return n;
}

// A line of the speaker record: frequency, start and length in milliseconds.
bool SpeakerLineIs(const std::string& line, unsigned hz, long long length_ms) {
  unsigned f = 0;
  long long start = 0, length = 0;
  // The start time varies from run to run, so it is read just to reach the length behind it and is
  // never compared.
  return std::sscanf(line.c_str(), "%u %lld %lld", &f, &start, &length) == 3 && f == hz && length == length_ms;
}

void ExpectClosedNormally(const ProgramRun& run) {
  EXPECT_EQ(run.status, 0) << run.err;
  const auto at = run.out.rfind("TALMORIX  successfully terminated\n");
  // ASSERT_NE leaves this helper, not the test that called it, which goes on with its own checks.
  // It is needed here because the next line does arithmetic on the position.
  ASSERT_NE(at, std::string::npos) << run.out;
  // 34 is the length of the closing line with its newline, so the search begins right after it.
  // Further newlines are allowed, other characters are not.
  EXPECT_EQ(run.out.find_first_not_of('\n', at + 34), std::string::npos) << "nothing after the closing line";
}

TEST_F(TalmorixRun, BannerThenOneGreenDotAtTheCentreThenTheClosingLine) {
  const ProgramRun run = RunTalmorix(dir.path(), "{snap banner}k{wait 100ms}{snap start}q");
  ExpectClosedNormally(run);

  const auto banner = read_lines(snap("banner.txt"));
  ASSERT_GE(banner.size(), 6u);
  const std::string bar = [] {
    std::string s;
    // The line character takes several bytes in UTF-8, so the bar is appended piece by piece;
    // std::string(31, c) repeats a single byte.
    for (int i = 0; i < 31; ++i) s += "─";
    return s;
  }();
  EXPECT_EQ(banner[0], "┌" + bar + "┐");
  EXPECT_EQ(banner[1], "│         TALMORIX v1.1         │");
  EXPECT_EQ(banner[2], "│  by the dot-object tool chain │");
  EXPECT_EQ(banner[3], "└" + bar + "┘");
  EXPECT_EQ(banner[4], "");
  EXPECT_EQ(banner[5], "Press any key to begin");

  const Picture start = ReadPicture(snap("start.png"));
  // The colours below are compared as palette indices (2 green, 15 white, 0 background), which
  // means something only in a palettized picture.
  ASSERT_TRUE(start.palettized);
  ASSERT_EQ(start.width, 320);
  ASSERT_EQ(start.height, 240);
  EXPECT_EQ(start.at(160, 136), 2);
  EXPECT_EQ(DotsInWindow(start), 1);
  // The four corners, the middle of both sides, and the middle of the window's top and bottom
  // lines.
  for (auto [x, y] : {std::pair{0, 0}, {319, 0}, {0, 239}, {319, 239}, {0, 120}, {319, 120}, {160, 34}, {160, 239}})
    EXPECT_EQ(start.at(x, y), 15) << x << "," << y;
  EXPECT_EQ(start.at(160, 33), 0);
  EXPECT_EQ(start.at(300, 20), 0);  // the panel's text ends before here
  EXPECT_TRUE(matches_golden(snap("start.png"), "talmorix_start"));
}

TEST_F(TalmorixRun, AnObjectBuiltWithKeysIsSavedAndLoadedBack) {
  const ProgramRun run = RunTalmorix(dir.path(),
                                     "kc4c88+S{snap save}obj.dot{Enter}{snap saved}k"
                                     "ELobj.dot{Enter}{snap loaded}k{wait 100ms}{snap view}q");
  ExpectClosedNormally(run);
  // Two bytes of count, low byte first, then three 16-bit values per dot: (0,0,0), (10,0,0),
  // (10,10,20). A new dot starts where the current one stands, so the third keeps the 10 that "4"
  // gave the second; "88" then adds 20 to its last value and "+" 10 to its middle one.
  EXPECT_EQ(read_bytes((dir.path() / "obj.dot").string()),
            (Bytes{0x03, 0x00, 0, 0, 0, 0, 0, 0, 0x0A, 0, 0, 0, 0, 0, 0x0A, 0, 0x0A, 0, 0x14, 0}));

  EXPECT_EQ(RowOf("save", "SAVE OBJECT"), 0);
  EXPECT_EQ(RowOf("save", "==========="), 1);
  EXPECT_EQ(RowOf("save", "Enter filename:"), 3);  // no .dot files: no listing at all
  EXPECT_TRUE(matches_golden(snap("save.png"), "talmorix_save"));
  const int saved = RowOf("saved", "Object saved.");
  EXPECT_GT(saved, 3);
  EXPECT_EQ(RowOf("saved", "Press any key to return to editor"), saved + 3);

  EXPECT_EQ(RowOf("loaded", "LOAD OBJECT"), 0);
  EXPECT_EQ(RowOf("loaded", "obj.dot"), 3);  // the listing
  EXPECT_EQ(RowOf("loaded", "Enter filename: obj.dot"), 4);
  EXPECT_GT(RowOf("loaded", "Object loaded."), 4);

  // Dot 0 current (green) at the centre, the others white.
  const Picture view = ReadPicture(snap("view.png"));
  EXPECT_EQ(view.at(160, 136), 2);
  EXPECT_EQ(view.at(157, 136), 15);
  EXPECT_EQ(view.at(157, 130), 15);
  EXPECT_EQ(DotsInWindow(view), 3);
}

TEST_F(TalmorixRun, HelpIsOnePageAndTheEditorComesBackWhole) {
  // F5 gives 0 and then 63, which is "?".
  const ProgramRun run = RunTalmorix(dir.path(), "k8{F5}{wait 50ms}{snap help}k{wait 50ms}{snap after}q");
  ExpectClosedNormally(run);
  const auto help = read_lines(snap("help.txt"));
  ASSERT_EQ(help.size(), 25u);
  EXPECT_EQ(help[0], "TALMORIX Help Screen");
  EXPECT_EQ(help[1], "");
  EXPECT_EQ(help[2], "?      = Help Screen (you are looking at it)");
  EXPECT_EQ(help[22], "L = Load object");
  EXPECT_EQ(help[23], "");
  EXPECT_EQ(help[24], "Press any key to return to editor");
  EXPECT_TRUE(matches_golden(snap("help.png"), "talmorix_help"));

  const Picture after = ReadPicture(snap("after.png"));
  EXPECT_EQ(after.at(0, 0), 15);
  EXPECT_EQ(after.at(160, 34), 15);
  EXPECT_EQ(after.at(160, 133), 2);  // moved up by 10: 2.5 pixels, rounded down
  EXPECT_EQ(DotsInWindow(after), 1);
}

TEST_F(TalmorixRun, TwoCodeKeysActAsTheCharacterOfTheirScanCode) {
  // F9 = "C", Down = "P", Del = "S", PgDn = "Q"; Up ("H"), "s" and "R" do nothing.
  const ProgramRun run = RunTalmorix(dir.path(), "k{F9}4{F9}4{Down}8{Up}sR{Del}obj.dot{Enter}k{PgDn}");
  ExpectClosedNormally(run);
  // "P" steps back from the third dot to the second, so the 8 lands there: (10,0,10), while the
  // third stays at (20,0,0). Had Up, "s" or "R" acted, the bytes or the file name would differ.
  EXPECT_EQ(read_bytes((dir.path() / "obj.dot").string()),
            (Bytes{0x03, 0x00, 0, 0, 0, 0, 0, 0, 0x0A, 0, 0, 0, 0x0A, 0, 0x14, 0, 0, 0, 0, 0}));
}

TEST_F(TalmorixRun, RefusedFilesAndFailedWritesAreReportedAndChangeNothing) {
  // Two zero bytes are a count of no dots, which the loader refuses.
  write_bytes((dir.path() / "bad.dot").string(), {0x00, 0x00});
  const ProgramRun run =
      RunTalmorix(dir.path(),
                  "k4Lbad.dot{Enter}{snap bad}kLnone.dot{Enter}{snap none}k"
                  "S/dev/full{Enter}{snap full}kSsub/x.dot{Enter}{snap nodir}k{wait 50ms}{snap view}q");
  ExpectClosedNormally(run);
  EXPECT_GT(RowOf("bad", "Not a valid dot object file."), 0);
  EXPECT_GT(RowOf("none", "Cannot open input file."), 0);
  EXPECT_GT(RowOf("full", "Cannot write output file."), 0);
  EXPECT_EQ(RowOf("full", "Object saved."), -1);
  EXPECT_GT(RowOf("nodir", "Cannot open output file."), 0);
  const Picture view = ReadPicture(snap("view.png"));
  // The 4 moved the dot from x 160 to 157 before the first refused load. A load that had reset or
  // replaced the object would show here.
  EXPECT_EQ(view.at(157, 136), 2);  // the dot as it was moved, before the screens
  EXPECT_EQ(DotsInWindow(view), 1);
}

TEST_F(TalmorixRun, TheHundredDotWarningIsOneSevenHertzToneOfASecondAndNothingElse) {
  std::string keys = "k";
  // The program starts with one dot, so 99 presses make a hundred. The press after the first
  // snapshot asks for one more.
  for (int i = 1; i < 100; ++i) keys += "c";
  keys += "{wait 50ms}{snap full}c{wait 50ms}{snap after}q";
  const ProgramRun run = RunTalmorix(dir.path(), keys, {"DOSVGA_SPEAKER_LOG=" + (dir.path() / "speaker.log").string()});
  ExpectClosedNormally(run);
  const auto log = read_lines(dir.path() / "speaker.log");
  ASSERT_EQ(log.size(), 1u) << read_file(dir.path() / "speaker.log");
  EXPECT_TRUE(SpeakerLineIs(log[0], 7, 1000)) << log[0];
  // New dots lie on the current one and would not show in the window, so the whole pictures are
  // compared, panel included.
  EXPECT_EQ(ReadPicture(snap("full.png")).pixels, ReadPicture(snap("after.png")).pixels);
}

TEST_F(TalmorixRun, TheListingShowsDotFilesWideAndAScreenfulAtATime) {
  for (const char* name : {"b.dot", "A.DOT", "c.Dot", "notes.txt"}) write_bytes((dir.path() / name).string(), {});
  fs::create_directory(dir.path() / "sub.dot");
  RunTalmorix(dir.path(), "kL{snap short}x{Enter}kq");
  // Names are matched without regard to case and set in columns of 16 characters; the text file
  // and the folder sub.dot are left out.
  EXPECT_EQ(RowOf("short", "A.DOT           b.dot           c.Dot"), 3);
  EXPECT_EQ(RowOf("short", "Enter filename:"), 4);

  // 133 names: 27 lines of five, a pause after the first 21.
  for (int i = 0; i < 130; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "f%03d.dot", i);
    write_bytes((dir.path() / name).string(), {});
  }
  const ProgramRun run = RunTalmorix(dir.path(), "kL{snap page1}k{snap page2}x{Enter}kq");
  ExpectClosedNormally(run);
  const auto page1 = read_lines(snap("page1.txt"));
  ASSERT_EQ(page1.size(), 25u);
  EXPECT_EQ(page1[0], "LOAD OBJECT");
  EXPECT_EQ(page1[3], "A.DOT           b.dot           c.Dot           f000.dot        f001.dot");
  // 21 lines of five hold 105 names, the three above and f000 to f101, so the last line begins
  // with f097.
  EXPECT_EQ(page1[23].substr(0, 8), "f097.dot");
  EXPECT_EQ(page1[24], "Press any key to continue . . .");
  const auto page2 = read_lines(snap("page2.txt"));
  ASSERT_EQ(page2.size(), 25u);
  // Six more lines and the prompt follow the pause on a full screen, which scrolls up by seven:
  // row 23 is now row 16, and the pause line stays visible at 17.
  EXPECT_EQ(page2[16], "f097.dot        f098.dot        f099.dot        f100.dot        f101.dot");
  EXPECT_EQ(page2[17], "Press any key to continue . . .");
  EXPECT_EQ(page2[18], "f102.dot        f103.dot        f104.dot        f105.dot        f106.dot");
  EXPECT_EQ(page2[22], "f122.dot        f123.dot        f124.dot        f125.dot        f126.dot");
  EXPECT_EQ(page2[23], "f127.dot        f128.dot        f129.dot");
  EXPECT_EQ(page2[24], "Enter filename:");
}

TEST_F(TalmorixRun, ALongNameKeepsItsFirst79Characters) {
  const std::string name(100, 'n');
  const ProgramRun run = RunTalmorix(dir.path(), "kS" + name + "{Enter}kq");
  ExpectClosedNormally(run);
  EXPECT_TRUE(fs::exists(dir.path() / name.substr(0, 79)));
  // The start object saved whole: two bytes of count and six for its one dot.
  EXPECT_EQ(read_bytes((dir.path() / name.substr(0, 79)).string()).size(), 8u);
}

TEST_F(TalmorixRun, AFileGivenIsTheObjectItStartsWith) {
  // Two dots, (1,2,3) and (-4,5,6); 0xFC 0xFF is -4, low byte first. Keys move in steps of 10, so
  // these values can only have come from the file.
  const std::vector<std::uint8_t> object = {0x02, 0x00, 1, 0, 2, 0, 3, 0, 0xFC, 0xFF, 5, 0, 6, 0};
  write_bytes((dir.path() / "obj.dot").string(), object);
  ExpectClosedNormally(RunTalmorix(dir.path(), "kScopy.dot{Enter}kq", {}, {"obj.dot"}));
  EXPECT_EQ(read_bytes((dir.path() / "copy.dot").string()), object);

  // A file that cannot be loaded is the load screen's own message, then the editor.
  write_bytes((dir.path() / "bad.dot").string(), {0x00, 0x00});
  ExpectClosedNormally(RunTalmorix(dir.path(), "k{snap missing}kq", {}, {"missing.dot"}));
  // The folder holds .dot files by now, yet the prompt is at row 3: with a name from the command
  // line the load screen shows no listing.
  EXPECT_EQ(RowOf("missing", "Enter filename: missing.dot"), 3);
  EXPECT_GT(RowOf("missing", "Cannot open input file."), 3);
  ExpectClosedNormally(RunTalmorix(dir.path(), "k{snap bad}kq", {}, {"bad.dot"}));
  EXPECT_GT(RowOf("bad", "Not a valid dot object file."), 3);
}

}  // namespace
}  // namespace talmorix
