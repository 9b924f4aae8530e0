#include "numbered_name.h"

#include <cstdio>

namespace host {

std::string numbered_name(const std::string& stem, int number) {
  char name[64];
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
