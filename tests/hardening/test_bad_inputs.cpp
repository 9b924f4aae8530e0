// Bad input across the programs, run as users run them: each row gives the
// input, the message the program must give, its exit status, and the proof
// that nothing was lost (the files it was given are as they were, an object
// in memory survives a refused load, an old target survives a failed write).
// The programs' own tests hold the finer cases; this is the view across them.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "file_contents.h"
#include "program_run.h"
#include "support/pcx_fixture.h"
#include "temp_dir.h"

namespace hardening {
namespace {

namespace fs = std::filesystem;
using Outcome = test_support::ProgramRun;
using fixture::Bytes;
using Files = std::map<std::string, Bytes>;

using test_support::read_bytes;
using test_support::write_bytes;
std::string Text(const Bytes& b) { return {b.begin(), b.end()}; }
Bytes Of(const std::string& s) { return {s.begin(), s.end()}; }

// Every file in `dir` (snapshots aside) with its bytes; a directory shows
// as an entry with no bytes, a file of more than a megabyte as its size and
// its first megabyte.
Files Listing(const fs::path& dir) {
  constexpr std::size_t WHOLE = 1 << 20;
  Files files;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename();
    if (name == "snap") continue;
    Bytes& bytes = files[name];
    if (!e.is_regular_file()) continue;
    if (e.file_size() <= WHOLE) {
      bytes = read_bytes(e.path());
      continue;
    }
    std::ifstream in(e.path(), std::ios::binary);
    bytes.resize(WHOLE);
    in.read(reinterpret_cast<char*>(bytes.data()), WHOLE);
    const std::string size = " bytes: " + std::to_string(e.file_size());
    bytes.insert(bytes.end(), size.begin(), size.end());
  }
  return files;
}

// The settings every run has: no window; the shared runner leaves out the
// caller's own DOSVGA_ settings and displays.
std::vector<std::string> Settings(std::vector<std::string> extra) {
  extra.insert(extra.begin(), "DOSVGA_DISPLAY=headless");
  return extra;
}

// --- the inputs -------------------------------------------------------------

Bytes Dots(std::vector<std::array<int, 3>> dots, int count) {
  std::vector<int> words = {count};
  for (const auto& d : dots) words.insert(words.end(), d.begin(), d.end());
  return test_support::words_le(words);
}
Bytes Dots(std::vector<std::array<int, 3>> dots) { return Dots(dots, static_cast<int>(dots.size())); }
Bytes FirstBytes(Bytes b, std::size_t n) {
  b.resize(n);
  return b;
}
std::vector<std::array<int, 3>> Repeat(int n) { return std::vector<std::array<int, 3>>(n, {10, 20, 30}); }
const Bytes EXTREMES = Dots({{32767, -32767, 32767}, {-32767, 32767, -32767}, {0, 0, 0}});

fixture::Bytes Picture() { return fixture::test_picture(); }
Bytes PcxFile() { return fixture::pcx_file(Picture(), fixture::test_palette()); }
// The same picture with a run of no copies (0xC0 and a value) before every
// row: such a run stores nothing.
Bytes PcxWithEmptyRuns() {
  Bytes f = fixture::header();
  const Bytes pixels = Picture();
  for (int y = 0; y < fixture::HEIGHT; ++y) {
    const Bytes row(pixels.begin() + y * fixture::WIDTH, pixels.begin() + (y + 1) * fixture::WIDTH);
    f.insert(f.end(), {0xC0, 0x55});
    const Bytes data = fixture::encode(row);
    f.insert(f.end(), data.begin(), data.end());
  }
  const Bytes pal = fixture::palette_block(fixture::test_palette());
  f.insert(f.end(), pal.begin(), pal.end());
  return f;
}
// Ends inside a run pair: the run byte is there, its value is not.
Bytes PcxCutInARunPair() {
  Bytes f = fixture::header();
  const Bytes data = fixture::encode(Picture());
  f.insert(f.end(), data.begin(), data.begin() + 3000);
  while ((f.back() & 0xC0) != 0xC0) f.pop_back();
  return f;
}
// A header that claims a picture of 32767 x 32767: the loader takes 320x200.
Bytes PcxClaimingHugeSize() {
  Bytes f = PcxFile();
  f[8] = f[10] = 0xFE, f[9] = f[11] = 0x7F;
  return f;
}

// --- the programs -------------------------------------------------------------

enum class Program { Converter, Editor, Viewer };
// How the message must stand in what the program shows.
enum class Match { End, Within, Whole };

struct Row {
  const char* name;
  Program program;
  Files files;          // set up in the program's directory
  std::string input;    // converter: the answers; editor: the key script; viewer: its argument
  std::string message;  // what the program must say
  int status;
  Files changed = {};  // files that must read so afterwards (new or replaced)
  long file_size_limit = -1;
  std::function<void(const fs::path&)> setup = nullptr;
  // The converter's o.c must be the text that a clean run makes of this file.
  std::function<Bytes()> converts_as = nullptr;
  Match match = Match::End;
};
void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }

const std::string CANNOT_LOAD = "Sorry but couldn't load PCX file.\n\n";
// A conversion that succeeds says nothing after the last question.
const std::string CONVERTED = "Enter bottom right Y coordinate of bitmap : ";
const std::string NOT_VALID = "Not a valid dot object file.";
const std::string OBJECT_LOADED = "Object loaded.";
const std::string CLOSING_LINE = "We hope this has been a 'moving' experience.";
// The converter's answers: the whole picture as a linear bitmap into o.c.
std::string Convert(const std::string& source, const std::string& target = "o.c") {
  return source + "\n" + target + "\nL\n0\n0\n319\n199\n";
}
const Bytes OLD_TEXT = Of("old text");

// The editor: past the banner, an object of two dots (the second moved
// right twice), the load screen on `name`, its message snapped, then the
// object saved as kept.dot and the editor left.
const Bytes EDITOR_OBJECT = Dots({{0, 0, 0}, {-20, 0, 0}});
std::string LoadThenKeep(const std::string& name) {
  return "kc66L" + name + "{Enter}{snap msg}k{wait 100ms}Skept.dot{Enter}kq";
}

// clang-format off
const Row ROWS[] = {
    // PCX files, through the converter; the old target must survive.
    {"PcxEmpty", Program::Converter, {{"s.pcx", {}}, {"o.c", OLD_TEXT}}, Convert("s.pcx"), CANNOT_LOAD, 1},
    {"PcxUnder128Bytes", Program::Converter, {{"s.pcx", FirstBytes(fixture::header(), 100)}, {"o.c", OLD_TEXT}},
     Convert("s.pcx"), CANNOT_LOAD, 1},
    {"PcxCutInsideARunPair", Program::Converter, {{"s.pcx", PcxCutInARunPair()}, {"o.c", OLD_TEXT}}, Convert("s.pcx"),
     CANNOT_LOAD, 1},
    {"PcxSourceIsADirectory", Program::Converter, {{"o.c", OLD_TEXT}}, Convert("dir.pcx"), CANNOT_LOAD, 1, {}, -1,
     [](const fs::path& d) { fs::create_directory(d / "dir.pcx"); }},
    {"PcxTargetIsADirectory", Program::Converter, {{"s.pcx", PcxFile()}}, Convert("s.pcx", "out"),
     "\nSorry but I couldn't open the target file.", 1, {}, -1,
     [](const fs::path& d) { fs::create_directory(d / "out"); }},
    // Inputs that are strange but whole convert as the plain picture does
    // (the expected text is the plain picture's, made by a clean run).
    {"PcxRunOfNoCopies", Program::Converter, {{"s.pcx", PcxWithEmptyRuns()}, {"o.c", OLD_TEXT}}, Convert("s.pcx"), CONVERTED, 0,
     {}, -1, nullptr, PcxFile},
    // Converted as any other file, after one line of warning.
    {"PcxHeaderClaimsAHugePicture", Program::Converter, {{"s.pcx", PcxClaimingHugeSize()}, {"o.c", OLD_TEXT}},
     Convert("s.pcx"), CONVERTED + "Warning: s.pcx is 32767x32767 with 8 bits in 1 plane; it is read as 320x200 in 256 colours.\n", 0, {}, -1, nullptr, PcxFile},
    // Five gigabytes (sparse): the picture, then zeros up to the end, where
    // the palette is read from.
    {"PcxFarTooLarge", Program::Converter, {{"s.pcx", PcxFile()}, {"o.c", OLD_TEXT}}, Convert("s.pcx"), CONVERTED, 0, {}, -1,
     [](const fs::path& d) { fs::resize_file(d / "s.pcx", 5ull << 30); },
     [] { return fixture::pcx_file(Picture(), Bytes(768, 0)); }},

    // Dot files through the editor's load screen: refused ones leave the
    // object as it was, which kept.dot then holds.
    {"EditorDotEmpty", Program::Editor, {{"bad.dot", {}}}, LoadThenKeep("bad.dot"), NOT_VALID, 0, {{"kept.dot", EDITOR_OBJECT}}},
    {"EditorDotOneByte", Program::Editor, {{"bad.dot", {0x01}}}, LoadThenKeep("bad.dot"), NOT_VALID, 0, {{"kept.dot", EDITOR_OBJECT}}},
    {"EditorDotCountMinus1", Program::Editor, {{"bad.dot", Dots(Repeat(1), -1)}}, LoadThenKeep("bad.dot"), NOT_VALID, 0,
     {{"kept.dot", EDITOR_OBJECT}}},
    {"EditorDotCount0", Program::Editor, {{"bad.dot", Dots({})}}, LoadThenKeep("bad.dot"), NOT_VALID, 0, {{"kept.dot", EDITOR_OBJECT}}},
    {"EditorDotCount101", Program::Editor, {{"bad.dot", Dots(Repeat(101))}}, LoadThenKeep("bad.dot"), NOT_VALID, 0,
     {{"kept.dot", EDITOR_OBJECT}}},
    {"EditorDotCount32767", Program::Editor, {{"bad.dot", Dots(Repeat(3), 32767)}}, LoadThenKeep("bad.dot"), NOT_VALID, 0,
     {{"kept.dot", EDITOR_OBJECT}}},
    {"EditorDotCutShort", Program::Editor, {{"bad.dot", FirstBytes(Dots(Repeat(3)), 19)}},
     LoadThenKeep("bad.dot"), NOT_VALID, 0, {{"kept.dot", EDITOR_OBJECT}}},
    // Coordinates far outside the editor's range load as they are, turn
    // without harm, and are saved back as they came.
    {"EditorDotCoordinates32767", Program::Editor, {{"far.dot", EXTREMES}},
     "kc66Lfar.dot{Enter}{snap msg}kxyz{wait 2s}Skept.dot{Enter}kq", OBJECT_LOADED, 0, {{"kept.dot", EXTREMES}}},
    {"EditorLoadUnopenable", Program::Editor, {{"plain", {}}}, LoadThenKeep("plain/x.dot"), "Cannot open input file.", 0,
     {{"kept.dot", EDITOR_OBJECT}}},
    {"EditorSaveOntoADirectory", Program::Editor, {}, "kc66Sdir.dot{Enter}{snap msg}kq", "Cannot open output file.", 0, {},
     -1, [](const fs::path& d) { fs::create_directory(d / "dir.dot"); }},
    // A full disk: the run stops at the message screen, which the PC then
    // prints (status 124: no more keys); the old file is untouched.
    {"EditorSaveOntoAFullDisk", Program::Editor, {{"old.dot", Dots(Repeat(2))}},
     "k" + std::string(30, 'c') + "Sold.dot{Enter}", "Cannot write output file.", 124, {}, 100},

    // The same files on the viewer's command line: refused before anything
    // is shown (its output is the one line and nothing else), or shown as an
    // object without balls.
    {"ViewerDotEmpty", Program::Viewer, {{"bad.dot", {}}}, "bad.dot", CLOSING_LINE, 0, {}, -1, nullptr, nullptr, Match::Within},
    {"ViewerDotOneByte", Program::Viewer, {{"bad.dot", {0x01}}}, "bad.dot",
     "Error: 'bad.dot' ends inside its count of dots.\n", 1, {}, -1, nullptr, nullptr, Match::Whole},
    {"ViewerDotCountMinus1", Program::Viewer, {{"bad.dot", Dots(Repeat(1), -1)}}, "bad.dot",
     "Error: 'bad.dot' has a count of -1 dots; a dot object holds 0 to 100.\n", 1, {}, -1, nullptr, nullptr, Match::Whole},
    {"ViewerDotCount0", Program::Viewer, {{"bad.dot", Dots({})}}, "bad.dot", CLOSING_LINE, 0, {}, -1, nullptr, nullptr,
     Match::Within},
    {"ViewerDotCount101", Program::Viewer, {{"bad.dot", Dots(Repeat(101))}}, "bad.dot",
     "Error: 'bad.dot' has a count of 101 dots; a dot object holds 0 to 100.\n", 1, {}, -1, nullptr, nullptr, Match::Whole},
    {"ViewerDotCount32767", Program::Viewer, {{"bad.dot", Dots(Repeat(3), 32767)}}, "bad.dot",
     "Error: 'bad.dot' has a count of 32767 dots; a dot object holds 0 to 100.\n", 1, {}, -1, nullptr, nullptr, Match::Whole},
    {"ViewerDotCutShort", Program::Viewer, {{"bad.dot", FirstBytes(Dots(Repeat(3)), 19)}}, "bad.dot",
     "Error: 'bad.dot' ends after 2 of its 3 dots.\n", 1, {}, -1, nullptr, nullptr, Match::Whole},
    {"ViewerDotCoordinates32767", Program::Viewer, {{"far.dot", EXTREMES}}, "far.dot",
     "Error: dot 1 of 'far.dot' at (32767, -32767, 32767) is 1024 or more from the centre; the viewer cannot show it.\n",
     1, {}, -1, nullptr, nullptr, Match::Whole},
    {"ViewerUnopenable", Program::Viewer, {{"plain", {}}}, "plain/x.dot",
     "\n\nCannot open input file.\nError: could not find that file.\n", 1, {}, -1, nullptr, nullptr, Match::Whole},
};
// clang-format on

class BadInput : public testing::TestWithParam<Row> {
 protected:
  test_support::TempDir dir;
  fs::path path() const { return dir.path(); }

  Outcome RunRow(const Row& row, const std::string& input) {
    test_support::RunOptions how;
    how.cwd = dir.path();
    how.file_size_limit = row.file_size_limit;
    std::string binary;
    switch (row.program) {
      case Program::Converter:
        binary = BRENTAVO;
        how.settings = Settings({});
        how.input = input;
        break;
      case Program::Editor: {
        binary = TALMORIX;
        std::vector<std::string> env = {"DOSVGA_KEYS=" + input, "DOSVGA_IDLE_LIMIT=1"};
        if (row.file_size_limit < 0) env.push_back("DOSVGA_SNAPSHOT=" + (path() / "snap").string());
        how.settings = Settings(env);
        break;
      }
      case Program::Viewer:
        binary = KUGLARIO;
        how.args = {input};
        how.settings = Settings({"DOSVGA_KEYS={wait 3s}x", "DOSVGA_IDLE_LIMIT=5"});
        break;
    }
    return test_support::run_program(binary, how);
  }

  // Where the program shows its message: the converter's transcript, the
  // editor's text screen (its snapshot, or the screen the PC printed at the
  // end), the viewer's output.
  std::string Shown(const Row& row, const Outcome& run) {
    if (row.program == Program::Editor && row.file_size_limit < 0) return Text(read_bytes(path() / "snap" / "msg.txt"));
    return run.out + run.err;
  }
};

TEST_P(BadInput, GivesItsMessageAndStatusAndLosesNothing) {
  const Row& row = GetParam();
  for (const auto& [name, bytes] : row.files) write_bytes(path() / name, bytes);
  if (row.setup) row.setup(path());
  Files expected = Listing(path());

  Files changed = row.changed;
  if (row.converts_as) {
    test_support::TempDir clean;
    write_bytes(fs::path(clean.path()) / "s.pcx", row.converts_as());
    test_support::RunOptions how;
    how.settings = Settings({});
    how.input = Convert("s.pcx");
    how.cwd = clean.path();
    ASSERT_EQ(test_support::run_program(BRENTAVO, how).status, 0);
    changed["o.c"] = read_bytes(fs::path(clean.path()) / "o.c");
  }

  const Outcome run = RunRow(row, row.input);
  EXPECT_EQ(run.status, row.status) << run.out << run.err;
  const std::string shown = Shown(row, run);
  const Match match = row.program == Program::Editor ? Match::Within : row.match;
  switch (match) {
    case Match::End: EXPECT_TRUE(shown.ends_with(row.message)) << shown; break;
    case Match::Within: EXPECT_NE(shown.find(row.message), std::string::npos) << shown; break;
    case Match::Whole: EXPECT_EQ(shown, row.message); break;
  }

  for (const auto& [name, bytes] : changed) expected[name] = bytes;
  EXPECT_EQ(Listing(path()), expected) << "a file given was changed, or one was left behind";
}

INSTANTIATE_TEST_SUITE_P(Programs, BadInput, testing::ValuesIn(ROWS),
                         [](const testing::TestParamInfo<Row>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace hardening
