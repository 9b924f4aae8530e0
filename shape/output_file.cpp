#include "output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "file_writer.h"

namespace dotshape {

// Through the tool chain's one writer: an existing file is replaced only
// once the new one is complete, and stays as it was when writing fails.
bool WriteOutputFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& reason) {
  std::FILE* file = host::fopen_write(path.c_str(), "wb");
  if (!file) {
    reason = std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const int write_error = errno;
  if (std::fclose(file) != 0 || !written) {
    reason = std::strerror(written ? errno : write_error);
    return false;
  }
  return true;
}

}  // namespace dotshape
