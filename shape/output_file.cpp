#include "output_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace dotshape {

bool WriteOutputFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& reason) {
  std::ofstream out(path, std::ios::binary);
  if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (out) out.close();
  if (!out) reason = std::strerror(errno);
  return static_cast<bool>(out);
}

}  // namespace dotshape
