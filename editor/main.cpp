// The executable's entry: the options every tool answers, then the editor.
#include "emulated_pc_help.h"
#include "program_options.h"
#include "talmorix.h"

// Besides these two, the first argument is an object file to start with.
constexpr const char* HELP =
    "Usage: talmorix [FILE]\n"
    "       talmorix --help | --version\n"
    "\n"
    "The dot-object editor: build an object of up to 100 dots, one key at a time,\n"
    "and watch it turn in 320x240 Mode X on an emulated PC; FILE, a .dot file, is\n"
    "the object it starts with. Keys (case counts):\n"
    "  8 2 4 6 + -   move the current dot up, down, left, right, nearer, further\n"
    "  n p           next, previous dot    c  new dot    e  erase it    E  erase all\n"
    "  x y z a       rotation on (X Y Z A: off)          r  stop and unrotate\n"
    "  ?  help       S  save       L  load       q  quit\n";

int main(int argc, char* argv[]) {
  const std::string help = program_options::emulated_pc_help(HELP, "talmorix");
  if (program_options::answered(argc, argv, "talmorix", help.c_str())) return 0;
  return talmorix::Talmorix(argc > 1 ? argv[1] : nullptr);
}
