/*
 * Answers DOS directory searches from a snapshot: findfirst reads the whole directory once, keeps
 * the matching entries sorted in the caller's ffblk and hands out the first. findnext only steps
 * through that block, so it must follow a findfirst on the same block and does not see later
 * changes on the disk. _dos_getfileattr stands apart and looks up a single path.
 */
#include "dosdir.h"

#include <dirent.h>
#include <fnmatch.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <numeric>

#include "case_blind_name.h"
#include "dosfile.h"

namespace dos {

namespace {

unsigned AttributesOf(const struct stat& st, const char* name) {
  unsigned attrib = 0;
  if (S_ISDIR(st.st_mode))
    attrib |= FA_DIREC;
  else if (!S_ISREG(st.st_mode))
    attrib |= FA_DEVICE;
  if ((st.st_mode & S_IWUSR) == 0) attrib |= FA_RDONLY;
  if (name[0] == '.') attrib |= FA_HIDDEN;
  return attrib;
}

bool Wanted(unsigned found, unsigned asked) {
  if (found & FA_DEVICE) return false;  // DOS searches never list devices
  const unsigned special = FA_HIDDEN | FA_SYSTEM | FA_DIREC;
  // Each special bit the entry has must have been asked for. A hidden directory (0x12) searched
  // with FA_DIREC (0x10) leaves 0x02 and is skipped; a read-only file leaves 0 and is found.
  return (found & special & ~asked) == 0;
}

int Deliver(ffblk* block) {
  if (block->ff_reserved_next >= block->ff_reserved_names.size()) return -1;
  const std::size_t i = block->ff_reserved_next++;
  // The program sees names as the PC shows them.
  const std::string name = shown_name(block->ff_reserved_names[i].c_str());
  // A longer name is cut to 255 bytes, leaving room for the zero.
  const std::size_t n = std::min(name.size(), sizeof block->ff_name - 1);
  std::memcpy(block->ff_name, name.data(), n);
  block->ff_name[n] = '\0';
  block->ff_attrib = block->ff_reserved_attribs[i];
  block->ff_fsize = block->ff_reserved_sizes[i];
  return 0;
}

}  // namespace

int findfirst(const char* dos_pathname, ffblk* block, unsigned attrib) {
  *block = ffblk{};
  const std::string host_pathname = host_name(dos_pathname);
  const char* pathname = host_pathname.c_str();
  const char* slash = std::strrchr(pathname, '/');
  // The slash is kept, so dir + name below is a complete path, in the root too.
  const std::string dir = slash ? std::string(pathname, slash - pathname + 1) : std::string();
  const char* pattern = slash ? slash + 1 : pathname;

  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return -1;
  std::vector<std::string> names;
  std::vector<unsigned> attribs;
  std::vector<long> sizes;
  while (const dirent* entry = readdir(d)) {
    const char* name = entry->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    if (fnmatch(pattern, name, FNM_CASEFOLD) != 0) continue;
    struct stat st;
    // stat follows links, so a link is listed with its target's type and size; one whose target is
    // gone is skipped.
    if (stat((dir + name).c_str(), &st) != 0) continue;
    const unsigned found = AttributesOf(st, name);
    if (!Wanted(found, attrib)) continue;
    names.emplace_back(name);
    attribs.push_back(found);
    sizes.push_back(static_cast<long>(st.st_size));
  }
  closedir(d);

  // Sorting indices keeps the three parallel lists in step.
  std::vector<std::size_t> order(names.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const int c = strcasecmp(names[a].c_str(), names[b].c_str());
    // Names equal but for case fall back to byte order, so the result does not depend on readdir's
    // order.
    return c != 0 ? c < 0 : names[a] < names[b];
  });
  for (std::size_t i : order) {
    block->ff_reserved_names.push_back(names[i]);
    block->ff_reserved_attribs.push_back(attribs[i]);
    block->ff_reserved_sizes.push_back(sizes[i]);
  }
  return Deliver(block);
}

int findnext(ffblk* block) { return Deliver(block); }

int _dos_getfileattr(const char* dos_path, unsigned* attrib) {
  const std::string host_path = host::case_blind_name(host_name(dos_path));
  const char* path = host_path.c_str();
  struct stat st;
  if (path[0] == '\0' || lstat(path, &st) != 0) return -1;
  const char* base = std::strrchr(path, '/');
  *attrib = S_ISLNK(st.st_mode) ? FA_LINK : AttributesOf(st, base ? base + 1 : path);
  return 0;
}

}  // namespace dos
