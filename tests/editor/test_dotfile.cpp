/*
 * Saves and loads objects through real files and checks the bytes, the result codes and the dot
 * table. A file is a 16-bit count followed by three 16-bit whole coordinates for each dot, so n
 * dots take 2 + 6n bytes. Loading replaces the object only when the file is accepted, and a failed
 * save must leave an earlier file as it was. The last test drives the same operations by keys, to
 * follow how the editor tracks unsaved work.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "commands.h"
#include "dos.h"
#include "dotfile.h"
#include "editor_fixture.h"
#include "current_dir.h"
#include "file_contents.h"

namespace talmorix {
namespace {

using Bytes = std::vector<unsigned char>;
using test_support::files_in;
using test_support::read_bytes;
using test_support::write_bytes;

// gtest builds a new fixture object for each test, so no test sees files left by another.
class DotFileTest : public EditorTest {
 protected:
  test_support::CurrentDir dir{"talmorix_test"};
};

TEST_F(DotFileTest, WordsAreLittleEndianCountThenXYZ) {
  ASSERT_EQ(WriteDotObjectFile("start.dot"), SaveResult::Saved);
  EXPECT_EQ(read_bytes("start.dot"), (Bytes{0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));

  MakeObject({{0, 0, 0}, {-10, 400, 30}}, 1);
  ASSERT_EQ(WriteDotObjectFile("two.dot"), SaveResult::Saved);
  const Bytes two = read_bytes("two.dot");
  ASSERT_EQ(two.size(), 14u);
  // Skips the count and the first dot, 8 bytes. -10 is 0xFFF6, stored as F6 FF, and 400 is 0x0190,
  // stored as 90 01.
  EXPECT_EQ(Bytes(two.begin() + 8, two.end()), (Bytes{0xF6, 0xFF, 0x90, 0x01, 0x1E, 0x00}));

  // Two dots exist already, so 98 calls fill the table and the last one is refused; 100 dots make
  // 2 + 600 bytes.
  for (int i = 1; i < 100; ++i) CreateNewDot();
  ASSERT_EQ(WriteDotObjectFile("full"), SaveResult::Saved);  // no extension added
  EXPECT_EQ(read_bytes("full").size(), 602u);
  EXPECT_EQ(files_in(dir.path()), (std::vector<std::string>{"full", "start.dot", "two.dot"}));
}

TEST_F(DotFileTest, LoadGivesBackTheObjectAndKeepsAnglesAndSwitches) {
  MakeObject({{1, 2, 3}, {-400, 400, -30}, {7, 8, 9}}, 2);
  ASSERT_EQ(WriteDotObjectFile("obj.dot"), SaveResult::Saved);
  // Eight dots are in use before the load, so the count has to shrink to the three in the file.
  for (int i = 0; i < 5; ++i) CreateNewDot();
  XRotation = 1, DotXAngle = 40, DotZAngle = 718;

  ASSERT_EQ(ReadDotObjectFile("obj.dot"), LoadResult::Loaded);
  EXPECT_EQ(NumOfDots, 3);  // the surplus is out of the count
  EXPECT_EQ(CoordsOf(0), (Coords{1, 2, 3}));
  EXPECT_EQ(CoordsOf(1), (Coords{-400, 400, -30}));
  EXPECT_EQ(CoordsOf(2), (Coords{7, 8, 9}));
  EXPECT_EQ(CurrentDot, 0);
  ExpectColoursFollowSelection();
  EXPECT_EQ(XRotation, 1);
  EXPECT_EQ(DotXAngle, 40);
  EXPECT_EQ(DotZAngle, 718);
}

TEST_F(DotFileTest, LoadTakesCoordinatesAsTheyAreAndIgnoresTrailingBytes) {
  // One dot needs 8 bytes: FF 7F is 32767, 00 80 is -32768 and FF FF is -1. The last two bytes lie
  // past the count and are not read as a dot. The values exceed the 400 limit of the move
  // commands, which loading does not apply.
  write_bytes("wide.dot", {0x01, 0x00, 0xFF, 0x7F, 0x00, 0x80, 0xFF, 0xFF, 0xAA, 0xBB});
  ASSERT_EQ(ReadDotObjectFile("wide.dot"), LoadResult::Loaded);
  EXPECT_EQ(NumOfDots, 1);
  EXPECT_EQ(DotObject[0].ox, U(32767));
  EXPECT_EQ(DotObject[0].oy, U(-32768));
  EXPECT_EQ(DotObject[0].oz, U(-1));
}

TEST_F(DotFileTest, TheLargestObjectLoadsWhole) {
  Bytes hundred = {100, 0x00};
  // Each dot's x is its own index, so slot 99 shows that the last dot came from the right place.
  for (int i = 0; i < 100; ++i) hundred.insert(hundred.end(), {static_cast<std::uint8_t>(i), 0, 0, 0, 0, 0});
  write_bytes("full.dot", hundred);
  ASSERT_EQ(ReadDotObjectFile("full.dot"), LoadResult::Loaded);
  EXPECT_EQ(NumOfDots, 100);
  EXPECT_EQ(CoordsOf(99), (Coords{99, 0, 0}));
}

TEST_F(DotFileTest, RefusedFilesLeaveTheObjectAsItWas) {
  const Bytes one_dot = {0x0A, 0x00, 0x14, 0x00, 0x1E, 0x00};
  Bytes hundred_and_one = {0x65, 0x00};
  // All 101 dots are present, so the count alone is the reason for refusal.
  for (int i = 0; i < 101; ++i) hundred_and_one.insert(hundred_and_one.end(), one_dot.begin(), one_dot.end());
  struct Case {
    const char* why;
    Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"half a count", {0x01}},
      {"count 0", {0x00, 0x00}},
      {"negative count", {0xFF, 0xFF, 0x0A, 0x00, 0x14, 0x00, 0x1E, 0x00}},
      {"count 101", hundred_and_one},
      {"count 3, two dots", {0x03, 0x00, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0}},
      {"last dot cut short", {0x01, 0x00, 1, 0, 2, 0, 3}},
  };
  MakeObject({{10, 20, 30}, {40, 50, 60}}, 1);
  DotTYPE before[MAX_DOTS];
  // Copies the whole table, including slots beyond the count, so even dots read in before a file
  // proves too short would show up as a change.
  std::memcpy(before, DotObject, sizeof before);
  for (const Case& c : cases) {
    write_bytes("bad.dot", c.bytes);
    EXPECT_EQ(ReadDotObjectFile("bad.dot"), LoadResult::NotValid) << c.why;
    EXPECT_EQ(NumOfDots, 2) << c.why;
    EXPECT_EQ(CurrentDot, 1) << c.why;
    EXPECT_EQ(std::memcmp(before, DotObject, sizeof before), 0) << c.why;
  }
  EXPECT_EQ(ReadDotObjectFile("missing.dot"), LoadResult::CannotOpen);
  EXPECT_EQ(ReadDotObjectFile("."), LoadResult::CannotOpen);  // a directory is not a file to read
  EXPECT_EQ(std::memcmp(before, DotObject, sizeof before), 0);
}

TEST_F(DotFileTest, SavingReplacesAnExistingFileAndLeavesNothingElse) {
  // The old file is longer than the 8 bytes to be saved, so any leftover tail would show.
  write_bytes("obj.dot", Bytes(50, 0xEE));
  MakeObject({{1, 2, 3}});
  ASSERT_EQ(WriteDotObjectFile("obj.dot"), SaveResult::Saved);
  EXPECT_EQ(read_bytes("obj.dot"), (Bytes{0x01, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00}));
  EXPECT_EQ(files_in(dir.path()), (std::vector<std::string>{"obj.dot"}));
}

TEST_F(DotFileTest, SavingReportsWhatCannotBeOpened) {
  std::filesystem::create_directory("sub.dot");
  EXPECT_EQ(WriteDotObjectFile(""), SaveResult::CannotOpen);
  EXPECT_EQ(WriteDotObjectFile("sub.dot"), SaveResult::CannotOpen);
  EXPECT_EQ(WriteDotObjectFile("nowhere/obj.dot"), SaveResult::CannotOpen);
  EXPECT_EQ(files_in(dir.path()), (std::vector<std::string>{"sub.dot"}));
}

TEST_F(DotFileTest, AFullDeviceIsReportedAsAFailedWrite) {
  // On Linux this device opens normally but fails writes for lack of space, so the error must be
  // caught after the open has succeeded.
  EXPECT_EQ(WriteDotObjectFile("/dev/full"), SaveResult::CannotWrite);
  EXPECT_EQ(WriteDotObjectFile("/dev/null"), SaveResult::Saved);  // a device, written in place
}

TEST_F(DotFileTest, AFailedWriteLeavesTheExistingFileIntact) {
  const Bytes old_file = {0x01, 0x00, 0x05, 0x00, 0x06, 0x00, 0x07, 0x00};
  write_bytes("obj.dot", old_file);
  for (int i = 1; i < 100; ++i) CreateNewDot();  // 602 bytes to write
  // The disk fills up after 100 bytes: the limit on file size makes every
  // write beyond it fail, in a child so the test's own output is spared.
  const pid_t child = fork();
  if (child == 0) {
    // By default the signal for exceeding the size limit ends the process; ignored, it lets the
    // write return an error that the save can report.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{100, 100};
    setrlimit(RLIMIT_FSIZE, &limit);
    // Hands the result to the parent as the exit status, and skips the exit handlers and stream
    // flushing inherited from the test process.
    _exit(static_cast<int>(WriteDotObjectFile("obj.dot")));
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(SaveResult::CannotWrite));
  // The old bytes must survive and no partial file may remain beside them.
  EXPECT_EQ(read_bytes("obj.dot"), old_file);
  EXPECT_EQ(files_in(dir.path()), (std::vector<std::string>{"obj.dot"}));
}

// What the editor tells its host of unsaved work (a page asks before its tab
// closes): the object against the file it last saved or loaded, whichever
// keys led there, told after each key.
TEST_F(DotFileTest, UnsavedWorkIsTheObjectAgainstItsLastFile) {
  KeepObject();  // as the start does
  // The rows build on each other: each starts from the object and the last file that the row
  // before left. Thus "e" removes the dot that "c6" added and moved, which makes the object equal
  // to the start again.
  const struct {
    const char* keys;
    bool unsaved;
  // clang-format off
  } steps[] = {
      {"xr", false},  // turning is no work a file keeps
      {"c6", true},
      {"e", false},  // back to the start object
      {"c8Sobj.dot{Enter}k", false},
      {"E", true},
      {"Lobj.dot{Enter}k", false},
      {"4Lnone.dot{Enter}k", true},  // a failed load keeps the work unsaved
      {"S/no/x{Enter}k", true},  // and so does a failed save
  };
  // clang-format on
  for (const auto& step : steps) {
    pc::type_text(step.keys);
    while (dos::kbhit()) RunEditor();
    // What the host was last told and what the editor answers when asked must agree.
    EXPECT_EQ(pc::unsaved_work(), step.unsaved) << step.keys;
    EXPECT_EQ(ObjectUnsaved(), step.unsaved) << step.keys;
  }
}

}  // namespace
}  // namespace talmorix
