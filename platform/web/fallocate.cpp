// Linux's fallocate, which the file writer tries before posix_fallocate;
// musl, Emscripten's C library, lacks it. The browser's file system has no
// room to reserve apart from the bytes, so it says so and the writer falls
// back to posix_fallocate.
#include <fcntl.h>

#include <cerrno>

extern "C" int fallocate(int, int, off_t, off_t) {
  errno = EOPNOTSUPP;
  return -1;
}
