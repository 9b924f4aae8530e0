#include "files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace host {

int retry_open(const char* path, int flags, mode_t mode) {
  int fd;
  do fd = ::open(path, flags | O_CLOEXEC | O_NOCTTY, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

int open_read_binary(const char* filename) { return retry_open(filename, O_RDONLY); }

long lseek(int handle, long offset, int whence) { return static_cast<long>(::lseek(handle, offset, whence)); }

int read(int handle, void* buffer, unsigned count) {
  for (;;) {
    const ssize_t n = ::read(handle, buffer, count);
    if (n >= 0) return static_cast<int>(n);
    if (errno != EINTR) return 0;
  }
}

int close(int handle) { return ::close(handle); }

bool same_file(const char* a, const char* b) {
  struct stat sa, sb;
  if (::stat(a, &sa) != 0 || ::stat(b, &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace host
