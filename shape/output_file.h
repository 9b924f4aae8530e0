// Where dotshape's results go to disk.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace dotshape {

// Writes `bytes` as the file `path`. False with the system's reason.
bool WriteOutputFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& reason);

}  // namespace dotshape
