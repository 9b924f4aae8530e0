#include "output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "file_writer.h"

namespace dotshape {

// Through the tool chain's one writer: an existing file is replaced only
// once the new one is complete, and stays as it was when writing fails.
bool WriteOutputFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& reason) {
  if (host::write_file(path.c_str(), bytes.data(), bytes.size())) return true;
  reason = std::strerror(errno);
  return false;
}

}  // namespace dotshape
