// A C++ program of the library's: the run-time in namespace dos, the kit's
// calls as in C. Its arguments are its own.
#include <dosvga/dos.h>
#include <dosvga/fixedl.h>

#include "drawing.h"

int main(int argc, char* argv[]) {
  draw_test_picture();
  const int key = dos::getch();
  x_text_mode();
  CreateLookupTables();
  dos::printf("C++: key %c, %d arguments, first %s, sin(90) %d\n", key, argc - 1, argc > 1 ? argv[1] : "-",
              FixedToInt(sine[180] + FIXED_ONE / 2));
  return 0;
}
