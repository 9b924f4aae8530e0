/*
 * Serves DOS-style file handles straight from POSIX descriptors, retrying where a signal
 * interrupts.
 */
#include "file_handles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "case_blind_name.h"
#include "files.h"

namespace dos {

int open_read_binary(const char* filename) {
  return host::retry_open(host::case_blind_name(filename).c_str(), O_RDONLY);
}

// The leading `::` picks POSIX's function; without it this would call itself.
long lseek(int handle, long offset, int whence) { return static_cast<long>(::lseek(handle, offset, whence)); }

int read(int handle, void* buffer, unsigned count) {
  for (;;) {
    const ssize_t n = ::read(handle, buffer, count);
    if (n >= 0) return static_cast<int>(n);
    // EINTR means no byte came yet: returning 0 would look like the end.
    if (errno != EINTR) return 0;
  }
}

int close(int handle) { return ::close(handle); }

}  // namespace dos
