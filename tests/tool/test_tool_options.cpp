// What a new user meets first, through the real binaries: --help and
// --version, a program started where no window can be opened, and the
// examples' generator given a folder that is not there yet.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "program_run.h"
#include "program_version.h"
#include "temp_dir.h"

namespace {

using test_support::ProgramRun;
using test_support::RunOptions;

ProgramRun Start(const char* path, std::vector<std::string> args = {}, std::vector<std::string> settings = {},
                 const std::string& cwd = "") {
  RunOptions options;
  options.args = std::move(args);
  options.settings = std::move(settings);
  options.cwd = cwd;
  return test_support::run_program(path, options);
}

struct Program {
  const char* name;
  const char* path;
  const char* manual;  // what --help points to
};

constexpr Program PROGRAMS[] = {
    {"talmorix", TALMORIX, "man talmorix"},
    {"kuglario", KUGLARIO, "man kuglario"},
    {"brentavo", BRENTAVO, "man brentavo"},
    {"pcxshape", PCXSHAPE, "man pcxshape"},
};

TEST(ToolOptions, HelpAndVersionAnswerAndEndWithStatusZero) {
  for (const Program& p : PROGRAMS) {
    SCOPED_TRACE(p.name);
    // No input: a program that went on to its own work would wait or fail.
    const ProgramRun help = Start(p.path, {"--help"});
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_EQ(help.out.rfind(std::string("Usage: ") + p.name, 0), 0u) << help.out;
    EXPECT_NE(help.out.find(p.manual), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");

    const ProgramRun version = Start(p.path, {"--version"});
    EXPECT_EQ(version.status, 0) << version.err;
    EXPECT_EQ(version.out, std::string(p.name) + " " + PROGRAM_VERSION + "\n");
    EXPECT_EQ(version.err, "");
  }
}

TEST(ToolOptions, TheViewerTakesAnyOtherArgumentForItsFileAsBefore) {
  const test_support::TempDir dir("tool_options");
  const ProgramRun r = Start(KUGLARIO, {"--verbose"}, {}, dir.path().string());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "\n\nCannot open input file.\nError: could not find that file.\n");
}

TEST(ToolOptions, WithoutADisplayOrKeysTheProgramsStopAtOnceAndSayWhatToDo) {
  // run_program leaves DISPLAY, WAYLAND_DISPLAY and every DOSVGA_ setting out.
  for (const bool viewer : {false, true}) {
    SCOPED_TRACE(viewer ? "kuglario" : "talmorix");
    const ProgramRun r = viewer ? Start(KUGLARIO, {EXAMPLES_DIR "/cube.dot"}) : Start(TALMORIX);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "") << "nothing of the program itself has run";
    for (const char* said : {"no window could be opened", "neither DISPLAY nor WAYLAND_DISPLAY is set",
                             "Set DISPLAY or WAYLAND_DISPLAY", "DOSVGA_DISPLAY=headless", "DOSVGA_KEYS", "dosvga(7)"})
      EXPECT_NE(r.err.find(said), std::string::npos) << said << " in: " << r.err;
  }
  // A display that cannot be reached is named, and what SDL made of it; a
  // build without the window says that instead.
  const ProgramRun r = Start(TALMORIX, {}, {"DISPLAY=:987"});
  EXPECT_EQ(r.status, 2);
  const char* reason = WINDOW_BUILD ? "DISPLAY=:987: SDL" : "DISPLAY=:987: this build has no window backend";
  EXPECT_NE(r.err.find(reason), std::string::npos) << r.err;
}

TEST(MakeExamples, MakesTheDirectoryItIsGiven) {
  const test_support::TempDir dir("make_examples");
  const std::string target = (dir / "new" / "examples").string();
  const ProgramRun r = Start(MAKE_EXAMPLES, {target});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::is_regular_file(target + "/torus.dot"));
}

}  // namespace
