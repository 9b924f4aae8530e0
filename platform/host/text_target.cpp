#include "text_target.h"

#include <fcntl.h>
#include <stdio.h>  // fopencookie
#include <stdlib.h>  // mkostemp, realpath
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace host {
namespace {

struct Target {
  int fd = -1;
  std::string temporary;  // empty when written in place
  std::string final_name;
  bool failed = false;
  std::string translated;
};

bool write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

ssize_t write_text(void* cookie, const char* data, std::size_t size) {
  Target& t = *static_cast<Target*>(cookie);
  if (t.failed) return -1;
  t.translated.clear();
  const char* end = data + size;
  for (const char* p = data; p < end;) {
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    if (lf == nullptr) {
      t.translated.append(p, end);
      break;
    }
    t.translated.append(p, lf);
    t.translated += "\r\n";
    p = lf + 1;
  }
  if (!write_all(t.fd, t.translated.data(), t.translated.size())) {
    t.failed = true;
    return -1;
  }
  return static_cast<ssize_t>(size);
}

int close_text(void* cookie) {
  Target* t = static_cast<Target*>(cookie);
  if (::close(t->fd) != 0) t->failed = true;
  if (!t->temporary.empty()) {
    if (!t->failed && ::rename(t->temporary.c_str(), t->final_name.c_str()) != 0) t->failed = true;
    if (t->failed) ::unlink(t->temporary.c_str());
  }
  const bool failed = t->failed;
  delete t;
  return failed ? -1 : 0;
}

// Where the text goes in the end: a symbolic link is written through. Empty
// for a link that leads nowhere, which is written in place like a device.
std::string resolve(const char* filename) {
  struct stat st;
  if (::lstat(filename, &st) != 0 || !S_ISLNK(st.st_mode)) return filename;
  char* real = ::realpath(filename, nullptr);
  if (real == nullptr) return {};
  std::string r(real);
  std::free(real);
  return r;
}

// A temporary file beside `final_name`, with the mode and owner that the
// target has (or that a new file would get). -1 when none can be made.
int open_temporary(Target& t, const struct stat* existing) {
  std::string name = t.final_name + ".XXXXXX";
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  if (existing) {
    ::fchmod(fd, existing->st_mode & 07777);
    if (::fchown(fd, existing->st_uid, existing->st_gid) != 0) {
      // Not ours to give away; the text is what matters.
    }
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
  }
  t.temporary = name;
  return fd;
}

}  // namespace

std::FILE* fopen_text_write(const char* filename) {
  Target* t = new Target;
  t->final_name = resolve(filename);
  struct stat st;
  if (!t->final_name.empty()) {
    const bool exists = ::stat(t->final_name.c_str(), &st) == 0;
    if ((!exists && errno == ENOENT) || (exists && S_ISREG(st.st_mode) && st.st_nlink == 1))
      t->fd = open_temporary(*t, exists ? &st : nullptr);
  }
  if (t->fd < 0) {
    do t->fd = ::open(filename, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    while (t->fd < 0 && errno == EINTR);
  }
  if (t->fd < 0) {
    delete t;
    return nullptr;
  }
  std::FILE* stream = ::fopencookie(t, "w", cookie_io_functions_t{nullptr, write_text, nullptr, close_text});
  if (stream == nullptr) {
    close_text(t);
    return nullptr;
  }
  // Whole rows go out in few writes.
  std::setvbuf(stream, nullptr, _IOFBF, 1 << 16);
  return stream;
}

}  // namespace host
