// The executable's entry: the options every tool answers, then the converter.
#include "brentavo.h"
#include "program_options.h"

// The converter takes no arguments; only the two every tool has are answered.
constexpr const char* HELP =
    "Usage: brentavo [--help | --version]\n"
    "\n"
    "Turns a rectangle of a 320x200, 256-colour PCX picture into C source text:\n"
    "the bitmap, then the palette. It asks, on the console: the source PCX file,\n"
    "the target text file, the kind of bitmap (x: Mode X planar, any other key:\n"
    "linear), the top-left corner (X, Y) and the bottom-right corner (X, Y).\n"
    "A script can give every answer:\n"
    "  printf 'src.pcx\\nout.c\\nX\\n0\\n0\\n319\\n199\\n' | brentavo\n"
    "\n"
    "Manual: man brentavo\n";

int main(int argc, char* argv[]) {
  if (program_options::answered(argc, argv, "brentavo", HELP)) return 0;
  return Brentavo();
}
