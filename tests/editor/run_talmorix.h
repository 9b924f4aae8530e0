// Runs build/bin/talmorix headless in a directory with a key script, and
// reads back the graphics snapshots it left.
#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "png_image.h"
#include "program_run.h"

namespace talmorix {

using test_support::ProgramRun;

// `dir` is the current directory of the program; snapshots go to dir/snap.
inline ProgramRun RunTalmorix(const std::filesystem::path& dir, const std::string& keys,
                              std::vector<std::string> extra_env = {}, std::vector<std::string> args = {}) {
  const auto snap = dir / "snap";
  std::filesystem::create_directories(snap);
  test_support::RunOptions options;
  options.cwd = dir.string();
  options.args = std::move(args);
  options.settings = {"DOSVGA_DISPLAY=headless", "DOSVGA_KEYS=" + keys, "DOSVGA_SNAPSHOT=" + snap.string(),
                      "DOSVGA_IDLE_LIMIT=5"};
  options.settings.insert(options.settings.end(), extra_env.begin(), extra_env.end());
  return test_support::run_program(TALMORIX_BINARY, options);
}

// A graphics-mode snapshot: 320x240 palette indices.
using Picture = test_support::PngImage;

inline Picture ReadPicture(const std::filesystem::path& png) {
  Picture pic = test_support::read_png(png);
  if (!pic.read) throw std::runtime_error("no snapshot, or a bad one: " + png.string());
  return pic;
}

}  // namespace talmorix
