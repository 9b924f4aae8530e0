// The converter's input as it really comes: ending after any answer,
// never ending, and the program stopped by a signal while it writes. In
// every case an existing target keeps its bytes and no other file appears.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "file_contents.h"
#include "program_run.h"
#include "support/pcx_fixture.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string OLD_TEXT = "old text\n";
const std::string INPUT_ENDED = "Sorry but the input ended before all five answers were given.\n";

class ConverterInput : public testing::Test {
 protected:
  void SetUp() override {
    test_support::write_bytes(dir_ / "s.pcx", fixture::pcx_file(fixture::test_picture(), fixture::test_palette()));
    test_support::write_bytes(dir_ / "o.c", {OLD_TEXT.begin(), OLD_TEXT.end()});
  }

  test_support::ProgramRun Run(const std::string& input, const std::string& program = BRENTAVO,
                               std::vector<std::string> args = {}) {
    test_support::RunOptions how;
    how.cwd = dir_.path().string();
    how.input = input;
    how.args = std::move(args);
    return test_support::run_program(program, how);
  }

  // The folder holds the picture and the old target, as it was.
  void ExpectUntouched(const std::string& why) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_.path())) names.insert(e.path().filename());
    EXPECT_EQ(names, (std::set<std::string>{"o.c", "s.pcx"})) << why;
    EXPECT_EQ(test_support::read_file(dir_ / "o.c"), OLD_TEXT) << why;
  }

  test_support::TempDir dir_;
};

// End of input is no answer, wherever it comes: before the first, after
// each one, inside the bitmap key's line.
TEST_F(ConverterInput, EndingBeforeAllFiveAnswersTouchesNoFile) {
  const std::string answers[] = {"s.pcx\n", "o.c\n", "L\n", "0\n", "0\n", "3\n"};
  std::string input;
  for (const std::string& answer : answers) {
    for (const std::string& cut : {input, input + answer.substr(0, answer.size() - 1)}) {
      const auto run = Run(cut);
      EXPECT_EQ(run.status, 1) << "input: " << cut;
      EXPECT_NE(run.out.find(INPUT_ENDED), std::string::npos) << "input: " << cut << "\nsaid: " << run.out;
      ExpectUntouched(cut);
    }
    input += answer;
  }
}

// Text that is not a number is met again by every later coordinate
// question, which each keep 0: that is an answer, and the run is whole.
TEST_F(ConverterInput, TextThatIsNotANumberIsStillAnAnswer) {
  const auto run = Run("s.pcx\no.c\nL\nabc\n");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(test_support::read_file(dir_ / "o.c").rfind("// This is a linear Mode 13h Bitmap", 0), 0u);
}

// Names are case-blind, as on DOS: the source and the target given in
// other case are the folder's files, replaced under their own names, and a
// target that is the source in other case is refused as the source itself.
TEST_F(ConverterInput, NamesInOtherCaseAreTheFilesOfThoseNames) {
  const auto run = Run("S.PCX\nO.C\nL\n0\n0\n3\n1\n");
  EXPECT_EQ(run.status, 0) << run.out;
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir_.path())) names.insert(e.path().filename());
  EXPECT_EQ(names, (std::set<std::string>{"o.c", "s.pcx"}));
  EXPECT_EQ(test_support::read_file(dir_ / "o.c").rfind("// This is a linear Mode 13h Bitmap", 0), 0u);

  const auto itself = Run("s.pcx\nS.PCX\nL\n0\n0\n3\n1\n");
  EXPECT_EQ(itself.status, 1) << itself.out;
  EXPECT_EQ(test_support::read_bytes(dir_ / "s.pcx"),
            fixture::pcx_file(fixture::test_picture(), fixture::test_palette()));
}

// A name that never ends is refused once it is too long, without reading
// (and keeping) the rest; a long line after a name is dropped past what
// the next answers can use.
TEST_F(ConverterInput, WordsThatNeverEndAreRefusedAndLongLinesDropped) {
  const auto zeros = Run("", "/bin/sh", {"-c", std::string("exec ") + BRENTAVO + " < /dev/zero"});
  EXPECT_EQ(zeros.status, 1);
  EXPECT_NE(zeros.out.find("Sorry but a filename must be shorter than 80 characters."), std::string::npos) << zeros.out;
  ExpectUntouched("/dev/zero");

  const auto long_name = Run(std::string(10'000'000, 'a'));
  EXPECT_EQ(long_name.status, 1);
  ExpectUntouched("a ten-megabyte name");

  const auto long_line = Run("s.pcx\no.c" + std::string(5'000'000, ' ') + "\nL\n0\n0\n3\n1\n");
  EXPECT_EQ(long_line.status, 0) << long_line.out;
  EXPECT_EQ(test_support::read_file(dir_ / "o.c").rfind("// This is a linear Mode 13h Bitmap", 0), 0u);
}

// Stopped while the new text is on its way: the signal ends the program as
// it would, the temporary file goes with it and the old target stays. The
// signal is sent by strace at the moment a system call is made: when the
// temporary file gets its mode (the writing has begun) and when it would
// take the target's name (all is written).
TEST_F(ConverterInput, SignalsWhileWritingLeaveTheOldTargetAndNoTemporary) {
  if (Run("", "/usr/bin/strace", {"-o", "/dev/null", "/bin/true"}).status != 0)
    GTEST_SKIP() << "strace cannot trace here (no ptrace)";
  const struct {
    const char* call;
    const char* signal;
    int number;
  } cases[] = {
      {"fchmod", "INT", SIGINT},
      {"fchmod", "HUP", SIGHUP},
      {"rename,renameat,renameat2", "TERM", SIGTERM},
  };
  for (const auto& c : cases) {
    const std::string inject = std::string("inject=") + c.call + ":error=EINTR:signal=" + c.signal;
    const auto run = Run("s.pcx\no.c\nL\n0\n0\n319\n199\n", "/usr/bin/strace",
                         {"-f", "-o", "/dev/null", "-e", std::string("trace=") + c.call, "-e", inject, BRENTAVO});
    EXPECT_EQ(run.status, 128 + c.number) << c.signal << " at " << c.call << ":\n" << run.out << run.err;
    ExpectUntouched(std::string(c.signal) + " at " + c.call);
  }
}

}  // namespace
