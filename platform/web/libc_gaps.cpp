// What the host side's file writer relies on and the browser build's C
// library (musl on Emscripten's runtime) lacks or has otherwise.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

// Linux's fallocate, tried before posix_fallocate. The browser's file system
// has no room to reserve apart from the bytes, so it says so and the writer
// falls back to posix_fallocate.
extern "C" int fallocate(int, int, off_t, off_t) {
  errno = EOPNOTSUPP;
  return -1;
}

namespace {

// Emscripten's runtime starts a program with a umask of 0777, so every file
// it made would have no permissions at all (and could not be read back once
// stored and loaded again). A shell's usual mask is set before main.
const mode_t shell_umask = [] {
  constexpr mode_t USUAL_UMASK = 022;
  umask(USUAL_UMASK);
  return USUAL_UMASK;
}();

}  // namespace
