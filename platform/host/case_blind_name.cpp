#include "case_blind_name.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstring>

namespace host {

std::string case_blind_name(const std::string& path) {
  struct stat st;
  if (path.empty() || ::lstat(path.c_str(), &st) == 0) return path;
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const char* base = path.c_str() + folder.size();
  if (*base == '\0') return path;
  DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
  if (d == nullptr) return path;
  std::string found;
  int matches = 0;
  while (const dirent* entry = ::readdir(d)) {
    if (::strcasecmp(entry->d_name, base) != 0) continue;
    found = entry->d_name;
    ++matches;
  }
  ::closedir(d);
  // Two spellings of one DOS name (cube.dot and CUBE.DOT, which a host's
  // folder may hold): neither is the one meant, so the name stays as typed.
  return matches == 1 ? folder + found : path;
}

}  // namespace host
