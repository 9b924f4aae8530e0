/*
 * Stateless wrappers over open(2) and stat(2); on failure errno stays as the system call set it.
 */
#include "files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace host {

int retry_open(const char* path, int flags, mode_t mode) {
  int fd;
  do fd = ::open(path, flags | O_CLOEXEC | O_NOCTTY, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

bool same_file(const char* a, const char* b) {
  struct stat sa, sb;
  if (::stat(a, &sa) != 0 || ::stat(b, &sb) != 0) return false;
  // Inode numbers repeat across devices, so both must match.
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace host
