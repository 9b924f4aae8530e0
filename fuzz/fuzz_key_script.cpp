// The DOSVGA_KEYS parser on any text: it either refuses with a message or
// gives items that the machine can carry out (a key, a wait it can count in
// nanoseconds, a snapshot name that stays inside the snapshot folder).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "headless/key_script.h"

namespace {

constexpr std::int64_t MAX_WAIT_NS = 1'000'000LL * 1'000'000'000LL;

bool SafeSnapName(const std::string& name) {
  if (name.empty() || name.front() == '.') return false;
  for (const char c : name)
    if (c == '/' || c == '\0' || c == '\\') return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto items = pc::parse_key_script(script, error);
  if (!items) {
    if (error.empty()) std::abort();
    return 0;
  }
  // Every item takes at least one character of the script.
  if (items->size() > size) std::abort();
  for (const pc::ScriptItem& item : *items) {
    switch (item.kind) {
      case pc::ScriptItem::TYPE_KEY:
        if (item.key.ascii == 0 && item.key.scan == 0) std::abort();
        break;
      case pc::ScriptItem::WAIT:
        if (item.wait_ns < 0 || item.wait_ns > MAX_WAIT_NS) std::abort();
        break;
      case pc::ScriptItem::SNAP:
        if (!SafeSnapName(item.snap_name)) std::abort();
        break;
    }
  }
  return 0;
}
