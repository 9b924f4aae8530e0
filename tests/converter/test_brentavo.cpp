// The converter as a user meets it: the real binary, answers piped in.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "file_contents.h"
#include "program_run.h"
#include "support/pcx_fixture.h"
#include "support/source_text.h"
#include "support/writer_text.h"
#include "temp_dir.h"

namespace {

using fixture::Bytes;

// The dialogue tests compare the whole of standard output with these constants joined in order, so
// every space, line end and box character here counts.
const std::string BANNER =
    "                    ┌──────────────────────────────────┐\n"
    "                    │ PCX to C++ Source Code Converter │\n"
    "                    │ for use with PCX files and XLIB  │\n"
    "                    │    by the dot-object tool chain  │\n"
    "                    └──────────────────────────────────┘\n\n\n";
const std::string ASK_SOURCE = "Enter the filename of the source PCX file\n(filename.ext) : ";
const std::string ASK_TARGET = "\nEnter the filename of the target source code file\n(filename.ext) : ";
const std::string ASK_MODE = "\nDo you want to do a Mode-X planar bitmap or Linear bitmap?\n[X/L] : ";
const std::string NOTE = "\n\nNote you must make sure that the width of your bitmap is\ndivisible by four.\n\n";
// The four prompts stand directly after one another because piped answers are not echoed. The mode
// key is the exception: the tests expect its letter in the output after ASK_MODE.
const std::string ASK_CORNERS =
    "\n\nEnter top left X coordinate of bitmap : "
    "\nEnter top left Y coordinate of bitmap : "
    "\nEnter bottom right X coordinate of bitmap : "
    "\nEnter bottom right Y coordinate of bitmap : ";

// A directory with the source picture s.pcx in it.
class Converter : public testing::Test {
 public:
  // These members are public because the setup functions in FAILURES reach them from outside the
  // class. Their order matters too: source is built from picture, and members are initialised in
  // the order they are declared.
  test_support::TempDir dir;
  Bytes picture = fixture::test_picture();
  Bytes source = fixture::pcx_file(picture, fixture::test_palette());

  // GoogleTest builds a new fixture object for each test, so what one test writes or links in dir
  // cannot reach the next.
  void SetUp() override { test_support::write_bytes(dir / "s.pcx", source); }

  // The program runs with dir as its working directory, so a plain name such as o.c in the answers
  // is the same file that file("o.c") reads.
  test_support::ProgramRun run(const std::string& input, long file_size_limit = -1,
                               const std::vector<std::string>& args = {}) {
    test_support::RunOptions options;
    options.cwd = dir.path();
    options.input = input;
    options.file_size_limit = file_size_limit;
    options.args = args;
    return test_support::run_program(BRENTAVO, options);
  }
  // The text the writers give for this rectangle, with the DOS line ends.
  std::string expected(char mode, int x0, int y0, int x1, int y1) {
    Bytes pal = fixture::test_palette();
    // The palette in the PCX file has 8-bit values and the writers' text has 6-bit ones: colour 1
    // is (4, 8, 12) in the file and becomes (1, 2, 3) here.
    for (auto& v : pal) v = static_cast<unsigned char>(v >> 2);
    // The writers put a bare line feed in memory, and crlf() adds the carriage return that the
    // converter's file has before each one.
    return fixture::crlf(fixture::writer_text(picture.data(), pal.data(), mode, x0, y0, x1, y1));
  }
  std::string file(const std::string& name) {
    const Bytes b = test_support::read_bytes(dir / name);
    return std::string(b.begin(), b.end());
  }
};

TEST_F(Converter, PlanarDialogueAndTextToTheByte) {
  // The answers come in the order of the prompts: source, target, mode key, then left, top, right
  // and bottom. Both corners belong to the rectangle, so 0 to 319 is 320 columns.
  const auto r = run("s.pcx\no.c\nX\n0\n0\n319\n199\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, BANNER + ASK_SOURCE + ASK_TARGET + ASK_MODE + "X" + NOTE + ASK_CORNERS);
  const std::string text = file("o.c");
  EXPECT_EQ(text, expected('X', 0, 0, 319, 199));
  // These literal checks do not depend on the writers, which also make the expected text. The file
  // stops at the closing brace, with no line end after it.
  EXPECT_TRUE(text.ends_with("// color # 255\r\n};"));
  // The first value is the width of one plane in bytes: 320 columns over four planes give 80.
  EXPECT_TRUE(text.starts_with("// This is a Mode-X Planar Bitmap\r\nchar name_of_bitmap[] =\r\n{\r\n   80,"));
}

TEST_F(Converter, LinearDialogueShowsNoNote) {
  const auto r = run("s.pcx\no.c\nL\n0\n0\n319\n199\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, BANNER + ASK_SOURCE + ASK_TARGET + ASK_MODE + "L" + ASK_CORNERS);
  EXPECT_EQ(file("o.c"), expected('L', 0, 0, 319, 199));
}

// Two pictures in one program need arrays of their own names; the rest of
// the text is the same.
TEST_F(Converter, NameGivesTheArraysTheirNames) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--name", "ball_2"}, {"--name=ball_2"}}) {
    for (char mode : {'X', 'L'}) {
      const auto r = run(std::string("s.pcx\no.c\n") + mode + "\n0\n0\n7\n3\n", -1, args);
      EXPECT_EQ(r.status, 0);
      std::string want = expected(mode, 0, 0, 7, 3);
      // Only the first occurrence of each default name is exchanged, so the converter may change
      // nothing else in the text. If a name is absent, find() gives npos and replace() throws,
      // which fails the test.
      want.replace(want.find("name_of_bitmap"), 14, "ball_2");
      want.replace(want.find("name_of_palette"), 15, "ball_2_palette");
      EXPECT_EQ(file("o.c"), want);
    }
  }
}

TEST_F(Converter, NameThatIsNoIdentifierIsRefusedBeforeAnything) {
  const char* const REASON = "--name takes a C identifier (letters, digits and _, not a digit first), not ";
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"--name", "2ball"}, std::string(REASON) + "'2ball': it has other characters or a digit first"},
      {{"--name", "ball-2"}, std::string(REASON) + "'ball-2': it has other characters or a digit first"},
      {{"--name="}, std::string(REASON) + "'': it is empty"},
      {{"--name", "int"}, std::string(REASON) + "'int': it is a keyword"},
      {{"--name", "class"}, std::string(REASON) + "'class': it is a keyword"},
      {{"--name", "__x"}, std::string(REASON) + "'__x': names beginning with __ or _ and a capital are reserved"},
      {{"--name", std::string(56, 'n')},
       std::string(REASON) + "'" + std::string(56, 'n') + "': at most 55 characters, so that " + std::string(56, 'n') +
           "_palette stays within C's 63 significant ones"},
      {{"--name"}, "--name needs a value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    // A full set of valid answers is piped in, so a converter that went on despite the bad name
    // would ask its questions and write o.c, and the checks below would show it.
    const auto r = run("s.pcx\no.c\nX\n0\n0\n7\n3\n", -1, c.args);
    // A refused option ends with status 2, while a failure during the dialogue ends with 1.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "") << "nothing is asked";
    EXPECT_EQ(r.err, "brentavo: " + c.err + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "o.c"));
  }
  // The limit from its accepted side: 55 characters and the 8 of "_palette" make exactly 63, where
  // 56 would make 64.
  const auto longest = run("s.pcx\no.c\nX\n0\n0\n7\n3\n", -1, {"--name", std::string(55, 'n')});
  EXPECT_EQ(longest.status, 0);
}

struct AnswersCase {
  const char* name;
  const char* input;
  // The mode the converter should settle on, not the key typed: x gives 'X', and q or an empty
  // line gives 'L'.
  char mode;
  int x0, y0, x1, y1;
};
// GoogleTest finds this by argument lookup and prints the case's name in its messages in place of
// the struct's raw bytes.
void PrintTo(const AnswersCase& c, std::ostream* os) { *os << c.name; }

// Numbers follow C's prefixes, so in the first case 010 is 8, 0x10 is 16, 0X1F is 31 and 021 is
// 17.
const AnswersCase ANSWERS[] = {
    {"OctalAndHexCoordinates", "s.pcx\no.c\nX\n010\n0x10\n0X1F\n021\n", 'X', 8, 16, 31, 17},
    {"SignedCoordinates", "s.pcx\no.c\nx\n+4\n-0\n7\n+0x0\n", 'X', 4, 0, 7, 0},
    // The second name is left on the first line; the key is the byte after it.
    {"TwoAnswersOnALine", "s.pcx o.c\nl\n4 5\n  6\t7\n", 'L', 4, 5, 6, 7},
    {"EmptyLinesAreSkipped", "\n\ns.pcx\n\n  \no.c\nX\n\n\n3\n\n2\n9\n8\n", 'X', 3, 2, 9, 8},
    {"EnterAtTheKeyMeansLinear", "s.pcx\no.c\n\n0\n0\n3\n1\n", 'L', 0, 0, 3, 1},
    {"AnyOtherKeyMeansLinear", "s.pcx\no.c\nq\n1\n2\n3\n4\n", 'L', 1, 2, 3, 4},
    {"CrLfAnswers", "s.pcx\r\no.c\r\nX\r\n0\r\n0\r\n7\r\n3\r\n", 'X', 0, 0, 7, 3},
    // Text that is not a number stays unread: every corner keeps 0.
    {"NotANumberLeavesZeros", "s.pcx\no.c\nL\nabc\n5\n6\n7\n", 'L', 0, 0, 0, 0},
    {"CornersSwappedGiveTheWritersText", "s.pcx\no.c\nL\n3\n1\n0\n0\n", 'L', 3, 1, 0, 0},
    {"LastPixelOfThePicture", "s.pcx\no.c\nX\n319\n199\n319\n199\n", 'X', 319, 199, 319, 199},
};

// A class of its own is needed because all tests of one GoogleTest suite must share the same
// fixture class, and the TEST_F tests already use Converter.
class Answers : public Converter, public testing::WithParamInterface<AnswersCase> {};

TEST_P(Answers, GiveTheRectangle) {
  const AnswersCase& c = GetParam();
  const auto r = run(c.input);
  EXPECT_EQ(r.status, 0) << r.out;
  // The note belongs to planar mode alone, so its presence shows which mode was taken, apart from
  // the text in the file.
  EXPECT_EQ(r.out.find("divisible by four") != std::string::npos, c.mode == 'X');
  EXPECT_EQ(file("o.c"), expected(c.mode, c.x0, c.y0, c.x1, c.y1));
}

INSTANTIATE_TEST_SUITE_P(Converter, Answers, testing::ValuesIn(ANSWERS),
                         [](const testing::TestParamInfo<AnswersCase>& i) { return std::string(i.param.name); });

TEST_F(Converter, ExistingTargetIsReplacedKeepingItsMode) {
  // The old content is far longer than the text for a 4 by 4 rectangle, so a target overwritten
  // without being cut would show its tail of z in the comparison.
  test_support::write_bytes(dir / "o.c", Bytes(300000, 'z'));
  ::chmod((dir / "o.c").c_str(), 0640);
  EXPECT_EQ(run("s.pcx\no.c\nL\n0\n0\n3\n3\n").status, 0);
  EXPECT_EQ(file("o.c"), expected('L', 0, 0, 3, 3));
  struct stat st {};
  ::stat((dir / "o.c").c_str(), &st);
  // 0640 differs from the 0644 a new file gets under the common umask, so a target made anew
  // without copying the mode would be noticed. The mask drops the file type bits.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(Converter, NameOf79CharactersIsTaken) {
  const std::string name(79, 'n');
  test_support::write_bytes(dir / name, source);
  EXPECT_EQ(run(name + "\n" + name + ".c\nL\n0\n0\n1\n1\n").status, 1);  // the target's 81 are not
  // The same source name with a short target succeeds, which shows that the run before failed over
  // the target's name.
  EXPECT_EQ(run(name + "\no.c\nL\n0\n0\n1\n1\n").status, 0);
  EXPECT_EQ(file("o.c"), expected('L', 0, 0, 1, 1));
}

// Each failure: its message at the end of the transcript, status 1, and the
// files as they were (an existing target keeps "old text").
struct FailureCase {
  const char* name;
  // May hold the word SELF, which the test exchanges for the name of the test's directory.
  std::string input;
  std::string message;
  // Prepares extra files in the directory; null when the case needs none.
  std::function<void(Converter&)> setup;
  // -1 except in WriteFailsMidway. The whole picture is 64000 values of at least a digit and a
  // separator, so its text passes 128000 bytes and a limit of 100000 stops it partway.
  long file_size_limit;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// These strings must stay above FAILURES, whose entries copy them at start-up: objects in one file
// are initialised in the order of their definitions.
const std::string OUTSIDE = "\n\nSorry but the corners must lie inside the picture: X 0 to 319, Y 0 to 199.\n";
// The cases put the prompt before this message, so the refusal must come straight after the name,
// before the next question.
const std::string LONG_NAME = "\n\nSorry but a filename must be shorter than 80 characters.\n";
const std::string SAME_FILE = "\n\nSorry but the target file is the source PCX file itself.\n";

// clang-format off
const FailureCase FAILURES[] = {
    {"MissingSource", "absent.pcx\no.c\nL\n0\n0\n1\n1\n", "Sorry but couldn't load PCX file.\n\n", nullptr, -1},
    {"TruncatedSource", "short.pcx\no.c\nL\n0\n0\n1\n1\n", "Sorry but couldn't load PCX file.\n\n",
     [](Converter& t) {
       // The cut keeps the 128-byte header and 2872 bytes of encoded pixels, so the picture breaks
       // off and no palette follows.
       const Bytes cut(t.source.begin(), t.source.begin() + 3000);
       test_support::write_bytes(t.dir / "short.pcx", cut);
     },
     -1},
    {"RightEdgeOutside", "s.pcx\no.c\nL\n0\n0\n320\n10\n", OUTSIDE, nullptr, -1},
    {"BottomEdgeOutside", "s.pcx\no.c\nX\n0\n0\n3\n200\n", OUTSIDE, nullptr, -1},
    {"NegativeCorner", "s.pcx\no.c\nL\n-1\n0\n3\n3\n", OUTSIDE, nullptr, -1},
    {"TopLeftOutside", "s.pcx\no.c\nL\n0x140\n0\n3\n3\n", OUTSIDE, nullptr, -1},
    {"OutsideIsRefusedBeforeTheSourceIsRead", "absent.pcx\no.c\nL\n0\n0\n0\n999\n", OUTSIDE, nullptr, -1},
    {"SourceNameOf80", std::string(80, 'n') + "\no.c\nL\n0\n0\n1\n1\n", ASK_SOURCE + LONG_NAME, nullptr, -1},
    {"TargetNameOf80", "s.pcx\n" + std::string(80, 't') + "\nL\n0\n0\n1\n1\n", ASK_TARGET + LONG_NAME, nullptr, -1},
    {"TargetCannotBeOpened", "s.pcx\nnodir/o.c\nL\n0\n0\n1\n1\n", "\nSorry but I couldn't open the target file.",
     nullptr, -1},
    {"TargetIsTheSource", "s.pcx\ns.pcx\nL\n0\n0\n1\n1\n", SAME_FILE, nullptr, -1},
    {"TargetIsTheSourceByAnotherPath", "s.pcx\n../" "SELF" "/s.pcx\nL\n0\n0\n1\n1\n", SAME_FILE, nullptr, -1},
    {"TargetIsALinkToTheSource", "s.pcx\nlink.c\nL\n0\n0\n1\n1\n", SAME_FILE,
     [](Converter& t) { ASSERT_EQ(::symlink("s.pcx", (t.dir / "link.c").c_str()), 0); }, -1},
    {"TargetIsAHardLinkOfTheSource", "s.pcx\nhard.c\nL\n0\n0\n1\n1\n", SAME_FILE,
     [](Converter& t) { ASSERT_EQ(::link((t.dir / "s.pcx").c_str(), (t.dir / "hard.c").c_str()), 0); }, -1},
    {"DiskFull", "s.pcx\n/dev/full\nL\n0\n0\n319\n199\n", "\nSorry but I couldn't write the target file.\n",
     nullptr, -1},
    {"WriteFailsMidway", "s.pcx\no.c\nX\n0\n0\n319\n199\n", "\nSorry but I couldn't write the target file.\n",
     nullptr, 100000},
};
// clang-format on

class Failures : public Converter, public testing::WithParamInterface<FailureCase> {};

TEST_P(Failures, EndWithStatus1AndLeaveTheFiles) {
  const FailureCase& c = GetParam();
  test_support::write_bytes(dir / "o.c", Bytes{'o', 'l', 'd', ' ', 't', 'e', 'x', 't'});
  // This runs before the listing is taken, so that short.pcx and the links count as files that
  // were there already.
  if (c.setup) c.setup(*this);
  std::string input = c.input;
  // The directory's name is known only at run time. The path goes up to the parent and back down,
  // reaching s.pcx under a different spelling.
  if (const auto at = input.find("SELF"); at != std::string::npos)
    input.replace(at, 4, std::filesystem::path(dir.path()).filename().string());
  const auto listing_before = [&] {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename());
    // Directory iteration has no fixed order, so the names are sorted to make the two listings
    // comparable.
    std::sort(names.begin(), names.end());
    return names;
  };
  const auto before = listing_before();

  const auto r = run(input, c.file_size_limit);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.out.ends_with(c.message)) << r.out;
  EXPECT_EQ(file("o.c"), "old text");
  // This matters most where the target is the source under another name or link, since writing
  // through it would destroy the picture.
  EXPECT_EQ(test_support::read_bytes(dir / "s.pcx"), source);
  // A partly written target under a temporary name would show up here as an extra entry.
  EXPECT_EQ(listing_before(), before) << "a file was created or left behind";
}

// The function takes the test's name from the case, so a failure reads
// Converter/Failures.EndWithStatus1AndLeaveTheFiles/DiskFull instead of ending in an index. Names
// must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Converter, Failures, testing::ValuesIn(FAILURES),
                         [](const testing::TestParamInfo<FailureCase>& i) { return std::string(i.param.name); });

}  // namespace
