#include "ply_header.h"

#include <fstream>
#include <string>

namespace dotshape {

bool PlyHeaderComplete(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  if (!in || !std::getline(in, line) || (line != "ply" && line != "ply\r")) return true;
  // Header lines are short; one that is not (binary data after a lost
  // end_header) is read no further than this.
  constexpr std::streamsize LONGEST_LINE = 4096;
  char text[LONGEST_LINE];
  for (;;) {
    in.getline(text, LONGEST_LINE);
    if (in.gcount() == 0 && !in) return false;  // the end of the file
    const std::string l(text);
    if (l == "end_header" || l == "end_header\r") return true;
    if (in.eof()) return false;
    if (in.fail()) in.clear();  // a long line, read on in pieces
  }
}

}  // namespace dotshape
