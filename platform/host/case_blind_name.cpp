#include "case_blind_name.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 30)
#define READ_ENTRIES_DIRECTLY 1
#else
#define READ_ENTRIES_DIRECTLY 0
#endif

#include <cstddef>
#include <cstring>

namespace host {
namespace {

// Calls `f` with the name of each entry of `folder`; false when it cannot
// be read.
template <typename F>
bool for_each_entry(const char* folder, F f) {
#if READ_ENTRIES_DIRECTLY
  // Straight into a buffer of this frame: opendir's heap buffer and its
  // look at the folder cost a short-lived program more than the reading.
  const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  alignas(dirent64) char buffer[4096];
  ssize_t got;
  while ((got = ::getdents64(fd, buffer, sizeof buffer)) > 0) {
    for (ssize_t at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
      f(entry->d_name);
      at += entry->d_reclen;
    }
  }
  ::close(fd);
  return got == 0;
#else
  DIR* d = ::opendir(folder);
  if (d == nullptr) return false;
  while (const dirent* entry = ::readdir(d)) f(entry->d_name);
  ::closedir(d);
  return true;
#endif
}

}  // namespace

std::string case_blind_name(const std::string& path) {
  struct stat st;
  if (path.empty() || ::lstat(path.c_str(), &st) == 0) return path;
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const char* base = path.c_str() + folder.size();
  if (*base == '\0') return path;
  std::string found;
  int matches = 0;
  const bool read = for_each_entry(folder.empty() ? "." : folder.c_str(), [&](const char* name) {
    if (::strcasecmp(name, base) != 0) return;
    found = name;
    ++matches;
  });
  // Two spellings of one DOS name (cube.dot and CUBE.DOT, which a host's
  // folder may hold): neither is the one meant, so the name stays as typed.
  return read && matches == 1 ? folder + found : path;
}

}  // namespace host
