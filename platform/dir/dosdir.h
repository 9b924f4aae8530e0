// Directory search in the DOS manner: findfirst/findnext over a pattern with
// the wildcards * and ?, names matched without regard to case, and the
// attribute query that tells plain files from the rest.
// Names given and found are CP437, as on the PC (see dosfile.h).
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace dos {

// File attribute bits, as DOS numbers them.
enum : unsigned {
  FA_RDONLY = 0x01,
  FA_HIDDEN = 0x02,  // here: names starting with '.'
  FA_SYSTEM = 0x04,
  FA_LABEL = 0x08,
  FA_DIREC = 0x10,
  FA_ARCH = 0x20,
  FA_DEVICE = 0x40,  // a character device (or pipe, socket): not a disk file
  FA_LINK = 0x80,    // host addition: a symbolic link, whatever it points to
};

// One search in progress. The DOS record keeps its search state in a
// reserved area; this one keeps the names found.
struct ffblk {
  unsigned ff_attrib = 0;
  long ff_fsize = 0;
  char ff_name[256] = {};
  std::vector<std::string> ff_reserved_names;
  std::vector<unsigned> ff_reserved_attribs;
  std::vector<long> ff_reserved_sizes;
  std::size_t ff_reserved_next = 0;
};

// The first entry matching `pathname` (a directory part, then a pattern for
// the name). Plain files are always found; hidden files and directories
// only when `attrib` asks for them. Entries come in name order, ignoring case.
// 0 when one is found and filled in, -1 when none.
int findfirst(const char* pathname, ffblk* block, unsigned attrib);
// The next entry of the same search: 0, or -1 when there are no more.
int findnext(ffblk* block);

// The attributes of `path` without following a link: 0 and `*attrib` set
// when something is there, -1 when nothing is. Its name is case-blind, as
// every name a program reaches is (host/case_blind_name.h).
int _dos_getfileattr(const char* path, unsigned* attrib);

}  // namespace dos
