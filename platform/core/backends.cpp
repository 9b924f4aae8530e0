/*
 * Lookup by name, the desktop choice and the list of names all scan one table in row order, so a
 * new row reaches all three.
 */
#include "core/backends.h"

#include <iterator>

#include "headless/headless_backend.h"

namespace pc {
namespace {

// A backend is its folder, its library in platform/CMakeLists.txt and a row here.
const BackendChoice BACKENDS[] = {
    {"headless", make_headless_backend, false},
    {"window", make_window_backend, true},
};

}  // namespace

const BackendChoice* backend_named(std::string_view name) {
  for (const BackendChoice& choice : BACKENDS)
    if (name == choice.name) return &choice;
  return nullptr;
}

const BackendChoice* desktop_backend() {
  for (const BackendChoice& choice : BACKENDS)
    if (choice.on_desktop) return &choice;
  return nullptr;
}

std::string backend_names() {
  std::string names;
  // The first name gets no separator and the last gets " and ": rows a, b, c would give "a, b and
  // c".
  for (std::size_t i = 0; i < std::size(BACKENDS); ++i)
    names += (i == 0 ? "" : i + 1 == std::size(BACKENDS) ? " and " : ", ") + std::string(BACKENDS[i].name);
  return names;
}

}  // namespace pc
