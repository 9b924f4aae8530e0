/*
 * Queues keys in arrival order between keyboard_put and the console's keyboard_take.
 */
#include <deque>

#include "core/keyboard_buffer.h"

namespace pc {
namespace {

std::deque<PcKey> waiting;

}  // namespace

bool keyboard_put(PcKey key) {
  // A full buffer refuses the new key and keeps those already waiting; the caller learns of it by
  // false.
  if (static_cast<int>(waiting.size()) >= KEYBOARD_BUFFER_KEYS) return false;
  waiting.push_back(key);
  return true;
}

bool keyboard_has_key() { return !waiting.empty(); }
int keyboard_waiting() { return static_cast<int>(waiting.size()); }

std::optional<PcKey> keyboard_take() {
  if (waiting.empty()) return std::nullopt;
  PcKey key = waiting.front();
  waiting.pop_front();
  return key;
}

void keyboard_clear() { waiting.clear(); }

}  // namespace pc
