// TALMORIX: build a 3D object of up to 100 dots, one key at a time.
#include "talmorix.h"

#include "dos.h"
#include "dotfile.h"
#include "editor.h"
#include "filescreens.h"
#include "fixedl.h"
#include "modex.h"

namespace talmorix {
namespace {

using dos::getch;
using dos::printf;

// The banner in code page 437 box-drawing characters, 31 characters inside.
void PrintBanner() {
  printf(
      "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
      "\xC4\xC4\xC4\xC4\xBF\n");
  printf("\xB3         TALMORIX v1.1         \xB3\n");
  printf("\xB3  by the dot-object tool chain \xB3\n");
  printf(
      "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
      "\xC4\xC4\xC4\xC4\xD9\n");
  printf("\n");
  printf("Press any key to begin\n");
}

}  // namespace

int Talmorix(const char* filename) {
  CreateLookupTables();
  x_text_init();
  x_text_mode();
  PrintBanner();
  getch();
  EraseAllDots();
  KeepObject();
  dos::set_work_file(EncodeWork);
  if (filename) LoadStartingObject(filename);
  EnterEditorGraphics();
  while (!RunEditor()) {}
  x_text_mode();
  printf("TALMORIX  successfully terminated\n\n");
  return 0;
}

}  // namespace talmorix
