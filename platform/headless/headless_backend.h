// The backend without a monitor: virtual time that passes only in waits,
// keys from a script, snapshots on request.
#pragma once
#include <memory>
#include <string>

#include "backend.h"
#include "machine.h"

namespace pc {

// nullptr and a message in `error` when the options' key script is wrong.
std::unique_ptr<Backend> make_headless_backend(HeadlessOptions options, std::string& error);

// The options from DOSVGA_KEYS, DOSVGA_SNAPSHOT and DOSVGA_IDLE_LIMIT.
void headless_options_from_settings(HeadlessOptions& options);

}  // namespace pc
