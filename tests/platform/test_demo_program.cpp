// A tiny DOS program run as a process on the headless backend, as the
// programs' own end-to-end tests run them.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "png_reader.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out, err;
};

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class DemoProgram : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("pc_demo_" + std::to_string(getpid()) + "_" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the demo with these DOSVGA_ settings (and no display), arguments after its name.
  Outcome run(std::vector<std::string> settings, std::vector<std::string> args = {}) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      std::string v = *e;
      if (v.rfind("DOSVGA_", 0) != 0 && v.rfind("DISPLAY=", 0) != 0 && v.rfind("WAYLAND_DISPLAY=", 0) != 0)
        env.push_back(v);
    }
    env.insert(env.end(), settings.begin(), settings.end());
    std::vector<std::string> argv_s = {DEMO_PROGRAM};
    argv_s.insert(argv_s.end(), args.begin(), args.end());
    std::vector<char*> argv, envp;
    for (auto& a : argv_s) argv.push_back(a.data());
    for (auto& e : env) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    std::string out = (dir_ / "stdout").string(), err = (dir_ / "stderr").string();
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid;
    Outcome r;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
      int status = 0;
      waitpid(pid, &status, 0);
      r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    r.out = slurp(out);
    r.err = slurp(err);
    return r;
  }
  std::string snapshots() const { return "DOSVGA_SNAPSHOT=" + (dir_ / "snaps").string(); }

  fs::path dir_;
};

TEST_F(DemoProgram, RunsToTheEndWithSnapshotsTheTextScreenOnStdoutAndTheTone) {
  std::string log = (dir_ / "tones").string();
  Outcome r = run({"DOSVGA_DISPLAY=headless", "DOSVGA_KEYS={snap frame}x{F1}", snapshots(), "DOSVGA_SPEAKER_LOG=" + log});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Text screen ┌─┐\nKey: 0\n") << "the text screen down to its last line that is not blank";
  PngImage frame = read_png((dir_ / "snaps" / "frame.png").string());
  ASSERT_TRUE(frame.ok);
  EXPECT_EQ(frame.width, 320);
  EXPECT_EQ(frame.at(10, 20), 4);
  EXPECT_EQ(frame.at(30, 40), 0);
  PngImage exit_png = read_png((dir_ / "snaps" / "exit.png").string());
  ASSERT_TRUE(exit_png.ok);
  EXPECT_EQ(exit_png.width, 720);
  EXPECT_EQ(exit_png.height, 400);
  std::string text = slurp(dir_ / "snaps" / "exit.txt");
  EXPECT_EQ(text.substr(0, text.find('\n', text.find('\n') + 1) + 1), "Text screen ┌─┐\nKey: 0\n");
  std::istringstream tones(slurp(log));
  unsigned hz = 0;
  long start = -1, length = -1;
  tones >> hz >> start >> length;
  EXPECT_EQ(hz, 7u);
  EXPECT_EQ(length, 1000);
  EXPECT_GE(start, 0);
}

TEST_F(DemoProgram, OutputBeforeTheScreenIsUsedGoesStraightToStdout) {
  Outcome r = run({"DOSVGA_DISPLAY=headless"}, {"extra"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "Syntax: DEMO\n");
  EXPECT_EQ(r.err, "");
}

TEST_F(DemoProgram, RunOutOfScriptedKeysEndsWithStatus124) {
  Outcome r = run({"DOSVGA_DISPLAY=headless", "DOSVGA_KEYS=x", "DOSVGA_IDLE_LIMIT=2", snapshots()});
  EXPECT_EQ(r.status, 124);
  EXPECT_NE(r.err.find("no more scripted keys"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::exists(dir_ / "snaps" / "exit.png")) << "the screen it got stuck on is kept";
}

TEST_F(DemoProgram, SettingsThatCannotWorkEndWithStatus2AndSayWhy) {
  struct Case { std::vector<std::string> settings; const char* message; };
  const Case cases[] = {
      {{"DOSVGA_DISPLAY=headless", "DOSVGA_KEYS=x{Nope}"}, "{Nope}"},
      {{"DOSVGA_DISPLAY=headless", "DOSVGA_KEYS={wait 3}"}, "{wait 3}"},
      {{"DOSVGA_DISPLAY=headless", "DOSVGA_IDLE_LIMIT=soon"}, "DOSVGA_IDLE_LIMIT"},
      {{"DOSVGA_DISPLAY=window"}, "DOSVGA_DISPLAY=window"},
      {{"DOSVGA_DISPLAY=monitor"}, "DOSVGA_DISPLAY=monitor"},
  };
  for (const Case& c : cases) {
    Outcome r = run(c.settings);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

TEST_F(DemoProgram, WithoutADisplayTheDefaultIsHeadless) {
  Outcome r = run({"DOSVGA_KEYS=xq"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Text screen ┌─┐\nKey: 113\n");
}

}  // namespace
