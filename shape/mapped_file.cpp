#include "mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dotshape {

MappedFile::~MappedFile() {
  if (size_ > 0) ::munmap(const_cast<std::uint8_t*>(data_), size_);
}

bool MappedFile::Map(const std::string& path) {
  // Without blocking: a FIFO is refused by the library's own open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat s;
  bool mapped = ::fstat(fd, &s) == 0 && S_ISREG(s.st_mode);
  if (mapped && s.st_size > 0) {
    // Populated at once: the readers go through all of it, and one call
    // costs less than a fault a page.
    void* data = ::mmap(nullptr, static_cast<std::size_t>(s.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    mapped = data != MAP_FAILED;
    if (mapped) data_ = static_cast<const std::uint8_t*>(data), size_ = static_cast<std::size_t>(s.st_size);
  }
  ::close(fd);
  return mapped;
}

}  // namespace dotshape
