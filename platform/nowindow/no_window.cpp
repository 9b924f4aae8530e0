// For builds without a window backend: asking for a window says so.
#include "backend.h"

namespace pc {

std::unique_ptr<Backend> make_window_backend(const BackendOptions&, std::string& error) {
  error = "this build has no window backend";
  return nullptr;
}

}  // namespace pc
