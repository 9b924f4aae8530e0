// The backend without a monitor: virtual time that passes only in waits,
// keys from a script, snapshots on request.
#pragma once
#include <memory>
#include <string>

#include "backend.h"

namespace pc {

// The options' `headless` part; nullptr and a message in `error` when its
// key script is wrong.
std::unique_ptr<Backend> make_headless_backend(const BackendOptions& options, std::string& error);

}  // namespace pc
