// A C++ program of the library's: the run-time in namespace dos, the kit's
// calls as in C. Its arguments are its own.
#include <dosvga/dos.h>
#include <dosvga/fixedl.h>
#include <dosvga/rotation.h>

#include "drawing.h"

// The shared rotation's header reaches the fixed point's beside it.
static_assert(EyeDistance(0) == -IntToFixed(1024), "the eye at depth 1024");

int main(int argc, char* argv[]) {
  draw_test_picture();
  const int key = dos::getch();
  x_text_mode();
  CreateLookupTables();
  dos::printf("C++: key %c, %d arguments, first %s, sin(90) %d\n", key, argc - 1, argc > 1 ? argv[1] : "-",
              FixedToInt(sine[180] + FIXED_ONE / 2));
  return 0;
}
