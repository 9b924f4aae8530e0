/* A C program of the library's: the DOS names, the console's printf by
   dos.h's macro, the picture, a key. Its arguments are its own. */
#include <dosvga/dos.h>
#include <dosvga/fixedl.h>

#include "drawing.h"

int main(int argc, char* argv[]) {
  int key;
  draw_test_picture();
  key = getch();
  x_text_mode();
  CreateLookupTables();
  /* On the text screen, which the PC leaves on the terminal at its end. */
  printf("C: key %c, %d arguments, first %s, sin(90) %d\n", key, argc - 1, argc > 1 ? argv[1] : "-",
         FixedToInt(sine[180] + FIXED_ONE / 2));
  return 0;
}
