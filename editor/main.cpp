// TALMORIX: build a 3D object of up to 100 dots, one key at a time.
#include "dos.h"
#include "editor.h"
#include "emulated_pc_help.h"
#include "fixedl.h"
#include "modex.h"
#include "program_options.h"

namespace talmorix {
namespace {

using dos::getch;
using dos::printf;

// The banner in code page 437 box-drawing characters, 31 characters inside.
void PrintBanner() {
  printf("\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF\n");
  printf("\xB3         TALMORIX v1.1         \xB3\n");
  printf("\xB3  by the dot-object tool chain \xB3\n");
  printf("\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9\n");
  printf("\n");
  printf("Press any key to begin\n");
}

int Talmorix() {
  CreateLookupTables();
  x_text_init();
  x_text_mode();
  PrintBanner();
  getch();
  EnterEditorGraphics();
  EraseAllDots();
  while (!RunEditor()) {
  }
  x_text_mode();
  printf("TALMORIX  successfully terminated\n\n");
  return 0;
}

}  // namespace
}  // namespace talmorix

// The editor takes no arguments; only the two every tool has are answered.
constexpr const char* HELP =
    "Usage: talmorix [--help | --version]\n"
    "\n"
    "The dot-object editor: build an object of up to 100 dots, one key at a time,\n"
    "and watch it turn in 320x240 Mode X on an emulated PC. Keys (case counts):\n"
    "  8 2 4 6 + -   move the current dot up, down, left, right, nearer, further\n"
    "  n p           next, previous dot    c  new dot    e  erase it    E  erase all\n"
    "  x y z a       rotation on (X Y Z A: off)          r  stop and unrotate\n"
    "  ?  help       S  save       L  load       q  quit\n";

int main(int argc, char* argv[]) {
  const std::string help = program_options::emulated_pc_help(HELP, "talmorix");
  if (program_options::answered(argc, argv, "talmorix", help.c_str())) return 0;
  return talmorix::Talmorix();
}
