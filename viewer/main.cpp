// The executable's entry: the viewer's sequence, its result the exit status.
#include "emulated_pc_help.h"
#include "kuglario.h"
#include "program_options.h"

// Besides these two, the first argument is the object file's name, as ever.
constexpr const char* HELP =
    "Usage: kuglario FILE\n"
    "       kuglario --help | --version\n"
    "\n"
    "Shows the dot object in FILE (the editor's .dot files) as rotating, shaded\n"
    "balls on an emulated PC, between a title and a closing line that fade in and\n"
    "out. Any key ends the animation.\n";

int main(int argc, char* argv[]) {
  const std::string help = program_options::emulated_pc_help(HELP, "kuglario");
  if (program_options::answered(argc, argv, "kuglario", help.c_str())) return 0;
  return kuglario::main(argc, argv);
}
