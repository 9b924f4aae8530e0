#include "library_reason.h"

#include <cstring>

#include "cp437.h"
#include "printable_name.h"

namespace dotshape {

namespace {

// Longer than any reason of the library's own words.
constexpr std::size_t LONGEST_REASON = 2 * QUOTED;

// The C++ library's exceptions that the model library passes on as its
// reason, by a piece of their text, in the user's words.
struct Internal {
  const char* text;
  const char* says;
};
constexpr Internal INTERNALS[] = {
    {"_M_range_check", "a count or an index beyond what it holds"},
    {"substr", "a count or an index beyond what it holds"},
    {"max_size", "a size beyond what can be held"},
    {"_M_create", "a size beyond what can be held"},
    {"_M_realloc", "a size beyond what can be held"},
    {"bad_array_new_length", "a size beyond what can be held"},
    {"sto", "a number out of range"},  // stoi, stof, stoul ...
};

bool IsInternal(const std::string& reason) {
  return reason.find("_M_") != std::string::npos || reason.find("std::") != std::string::npos ||
         reason.rfind("basic_string", 0) == 0 || reason.rfind("vector::", 0) == 0 ||
         (reason.size() <= 6 && reason.rfind("sto", 0) == 0);
}

// At most `most` characters of `text` (whole UTF-8 sequences), "…" for the rest.
std::string Cut(const std::string& text, std::size_t most) {
  std::size_t at = 0, characters = 0;
  while (at < text.size() && characters < most) {
    host::next_utf8(text, at);
    ++characters;
  }
  return at < text.size() ? text.substr(0, at) + "…" : text;
}

}  // namespace

std::string ToldReason(const std::string& reason) {
  std::string told = reason.substr(0, reason.find_last_not_of(" \t\r\n") + 1);
  if (IsInternal(told)) {
    const char* says = "the library's reader met what it did not expect";
    for (const Internal& i : INTERNALS)
      if (told.find(i.text) != std::string::npos) {
        says = i.says;
        break;
      }
    return std::string("the file is damaged (") + says + ")";
  }
  told = host::printable_name(told);
  // Each quotation cut to QUOTED characters, then the whole.
  std::string out;
  for (std::size_t at = 0; at < told.size();) {
    const std::size_t open = told.find('"', at);
    const std::size_t close = open == std::string::npos ? open : told.find('"', open + 1);
    if (close == std::string::npos) {
      out += told.substr(at);
      break;
    }
    out += told.substr(at, open + 1 - at) + Cut(told.substr(open + 1, close - open - 1), QUOTED) + '"';
    at = close + 1;
  }
  return Cut(out, LONGEST_REASON);
}

}  // namespace dotshape
