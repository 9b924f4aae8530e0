// The program's word on work that ending it now would lose, for a host that
// can end it unasked. Told to the backend only when it changes, so a program
// may tell it after every command. And the work itself in its file's form,
// for a host that hands it on.
#include "backend.h"
#include "core/machine_core.h"
#include "dos.h"
#include "machine.h"

namespace pc {
namespace {

bool unsaved = false;
dos::WorkEncoder work_encoder = nullptr;

}  // namespace

bool unsaved_work() { return unsaved; }
void unsaved_work_reset() {
  unsaved = false;
  work_encoder = nullptr;
}
std::size_t work_file(std::uint8_t* bytes, std::size_t size) { return work_encoder ? work_encoder(bytes, size) : 0; }

}  // namespace pc

void dos::set_unsaved_work(bool unsaved_now) {
  if (unsaved_now == pc::unsaved) return;
  pc::unsaved = unsaved_now;
  pc::backend().unsaved_work(unsaved_now);
}

void dos::set_work_file(WorkEncoder encode) { pc::work_encoder = encode; }
