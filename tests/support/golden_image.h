// Whole pictures against references made by the programs themselves and
// kept in tests/golden: palette indices and palette must match exactly.
// On a mismatch the actual picture is kept in the build directory as
// golden-actual/NAME-ACTUAL.png, to be looked at (and removed again once it
// matches); the source tree is never written.
// With UPDATE_GOLDEN=1 in the environment the actual picture becomes the
// reference instead; look at each one before it is committed.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "png_image.h"

namespace test_support {

inline std::filesystem::path golden_reference(const std::string& name) {
  return std::filesystem::path(GOLDEN_DIR) / (name + ".png");
}

// How `actual` differs from `expected`, or "" when it does not.
inline std::string picture_difference(const PngImage& expected, const PngImage& actual) {
  std::ostringstream why;
  if (!expected.palettized || !actual.palettized) return "both pictures must be 8-bit palette PNGs";
  if (actual.width != expected.width || actual.height != expected.height) {
    why << "size " << actual.width << "x" << actual.height << ", expected " << expected.width << "x" << expected.height;
    return why.str();
  }
  if (actual.palette.size() != expected.palette.size()) {
    why << actual.palette.size() << " palette entries, expected " << expected.palette.size();
    return why.str();
  }
  for (std::size_t i = 0; i < actual.palette.size(); ++i) {
    const png_color a = actual.palette[i], e = expected.palette[i];
    if (a.red != e.red || a.green != e.green || a.blue != e.blue) {
      why << "palette entry " << i << " is " << int{a.red} << "," << int{a.green} << "," << int{a.blue} << ", expected "
          << int{e.red} << "," << int{e.green} << "," << int{e.blue};
      return why.str();
    }
  }
  int differing = 0, first_x = 0, first_y = 0;
  int left = actual.width, top = actual.height, right = -1, bottom = -1;
  for (int y = 0; y < actual.height; ++y)
    for (int x = 0; x < actual.width; ++x) {
      if (actual.at(x, y) == expected.at(x, y)) continue;
      if (differing++ == 0) first_x = x, first_y = y;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  if (differing == 0) return "";
  why << differing << " pixels differ within (" << left << "," << top << ")-(" << right << "," << bottom
      << "); the first, at " << first_x << "," << first_y << ", is " << actual.at(first_x, first_y) << ", expected "
      << expected.at(first_x, first_y);
  return why.str();
}

// The PNG at `actual_png` against the reference NAME.png.
inline testing::AssertionResult matches_golden(const std::filesystem::path& actual_png, const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path reference = golden_reference(name);
  const fs::path kept = fs::path(GOLDEN_ACTUAL_DIR) / (name + "-ACTUAL.png");
  std::error_code ec;
  const PngImage actual = read_png(actual_png);
  if (!actual.read) return testing::AssertionFailure() << "no picture at " << actual_png;

  const char* update = std::getenv("UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    fs::remove(kept, ec);
    if (!fs::copy_file(actual_png, reference, fs::copy_options::overwrite_existing, ec))
      return testing::AssertionFailure() << "cannot write " << reference << ": " << ec.message();
    return testing::AssertionSuccess();
  }

  const PngImage expected = read_png(reference);
  const std::string difference =
      expected.read ? picture_difference(expected, actual) : "there is no reference (UPDATE_GOLDEN=1 makes it)";
  if (difference.empty()) {
    fs::remove(kept, ec);
    return testing::AssertionSuccess();
  }
  testing::AssertionResult failure = testing::AssertionFailure();
  failure << name << ": " << difference << "; ";
  fs::create_directories(kept.parent_path(), ec);
  if (fs::copy_file(actual_png, kept, fs::copy_options::overwrite_existing, ec))
    failure << "the actual picture is " << kept.string() << ", the reference " << reference.string();
  else
    failure << "the actual picture could not be kept as " << kept.string() << ": " << ec.message();
  return failure;
}

}  // namespace test_support
