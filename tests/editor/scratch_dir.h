// A fresh empty directory made current for the test, removed afterwards.
#pragma once
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "file_contents.h"
#include "temp_dir.h"

namespace talmorix {

// Makes a temporary directory current for as long as the object lives, so the plain file names
// given to ReadBytes and WriteBytes resolve inside it.
class ScratchDir {
 public:
  ScratchDir() : old_(std::filesystem::current_path()) { std::filesystem::current_path(dir_.path()); }
  ~ScratchDir() { std::filesystem::current_path(old_); }
  const std::filesystem::path& path() const { return dir_.path(); }

 private:
  // Destroyed after the destructor body has run, so the process has already left the directory
  // when it goes.
  test_support::TempDir dir_{"talmorix_test"};
  std::filesystem::path old_;
};

inline std::vector<unsigned char> ReadBytes(const std::string& name) { return test_support::read_bytes(name); }

inline void WriteBytes(const std::string& name, const std::vector<unsigned char>& bytes) {
  test_support::write_bytes(name, bytes);
}

inline std::vector<std::string> FilesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  // directory_iterator promises no order; sorting lets tests compare the list directly.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace talmorix
