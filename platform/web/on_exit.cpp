// on_exit over atexit: the handler runs at exit() and at the return from
// main. musl does not tell atexit handlers the status; the page learns it
// from the runtime (Module.onExit), so the handler is given 0.
#include "on_exit.h"

#include <cstdlib>

namespace {

void (*handler)(int, void*) = nullptr;
void* handler_arg = nullptr;

void run_handler() {
  if (handler) handler(0, handler_arg);
}

}  // namespace

extern "C" int on_exit(void (*function)(int, void*), void* arg) {
  handler = function;
  handler_arg = arg;
  return std::atexit(run_handler);
}
