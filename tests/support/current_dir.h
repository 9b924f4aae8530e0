// A fresh empty directory made the current one for a test, for code that
// works on names relative to where it runs; the old one comes back after.
#pragma once
#include <filesystem>
#include <string>

#include "temp_dir.h"

namespace test_support {

class CurrentDir {
 public:
  explicit CurrentDir(const std::string& prefix = "dots_test") : dir_(prefix), old_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir_.path());
  }
  ~CurrentDir() { std::filesystem::current_path(old_); }
  CurrentDir(const CurrentDir&) = delete;
  CurrentDir& operator=(const CurrentDir&) = delete;

  const std::filesystem::path& path() const { return dir_.path(); }

 private:
  TempDir dir_;
  std::filesystem::path old_;
};

}  // namespace test_support
