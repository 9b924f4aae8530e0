/*
 * Builds lower-case stems and numbered names; whether a name is free is left to the caller's
 * `take`.
 */
#include "numbered_name.h"

#include <cctype>
#include <cstdio>

namespace host {

std::string name_stem(std::string_view title) {
  std::string stem;
  for (char c : title) stem += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return stem;
}

std::string numbered_name(const std::string& stem, int number) {
  char name[64];
  // Always fits: 50 bytes, a dash, at most 11 characters for an int and the zero make 63.
  std::snprintf(name, sizeof name, "%.50s-%03d", stem.c_str(), number);
  return name;
}

std::string first_numbered_name(const std::string& stem, const std::function<bool(const std::string& name)>& take) {
  for (int n = 1; n <= MAX_NUMBERED; ++n) {
    std::string name = numbered_name(stem, n);
    if (take(name)) return name;
  }
  return "";
}

}  // namespace host
