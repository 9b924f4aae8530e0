// A regular file mapped read-only into memory: what the straight readers
// (binary_ply.h, binary_stl.h) read from, without a copy.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace dotshape {

class MappedFile {
 public:
  MappedFile() = default;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  // False when `path` is no regular file or cannot be opened or mapped
  // (the library then says why); an empty file maps as no bytes.
  bool Map(const std::string& path);
  std::span<const std::uint8_t> bytes() const { return {data_, size_}; }

 private:
  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace dotshape
