// The program's word on work that ending it now would lose, for a host that
// can end it unasked. Told to the backend only when it changes, so a program
// may tell it after every command.
#include "backend.h"
#include "core/machine_core.h"
#include "dos.h"
#include "machine.h"

namespace pc {
namespace {

bool unsaved = false;

}  // namespace

bool unsaved_work() { return unsaved; }
void unsaved_work_reset() { unsaved = false; }

}  // namespace pc

void dos::set_unsaved_work(bool unsaved_now) {
  if (unsaved_now == pc::unsaved) return;
  pc::unsaved = unsaved_now;
  pc::backend().unsaved_work(unsaved_now);
}
