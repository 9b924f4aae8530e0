// The executable's entry: the options every tool answers, the arrays' names,
// then the converter.
#include <cstdio>
#include <cstring>
#include <string>

#include "array_names.h"
#include "brentavo.h"
#include "program_options.h"

// The doubled backslashes print as \n, which the shell's printf then turns into the line ends
// between the answers.
constexpr const char* HELP =
    "Usage: brentavo [--name NAME]\n"
    "       brentavo --help | --version\n"
    "\n"
    "Turns a rectangle of a 320x200, 256-colour PCX picture into C source text:\n"
    "the bitmap, then the palette. It asks, on the console: the source PCX file,\n"
    "the target text file, the kind of bitmap (x: Mode X planar, any other key:\n"
    "linear), the top-left corner (X, Y) and the bottom-right corner (X, Y).\n"
    "A script can give every answer:\n"
    "  printf 'src.pcx\\nout.c\\nX\\n0\\n0\\n319\\n199\\n' | brentavo\n"
    "\n"
    "  --name NAME  the arrays' names: NAME and NAME_palette (a C identifier;\n"
    "               default name_of_bitmap and name_of_palette)\n"
    "\n"
    "Pictures of another kind (PNG, JPEG, 24-bit PCX, ...) become one it reads\n"
    "with pcxshape.\n"
    "\n"
    "Manual: man brentavo\n";

namespace {

constexpr const char* NAME_OPTION = "--name";

// --name NAME or --name=NAME; any other argument is ignored, as the
// converter always did. False when the name cannot be taken.
bool TakeArrayNames(int argc, char* argv[]) {
  // Finds where the = must stand: in --name=ball it is at index 6 and the value starts at 7, while
  // --names=ball has an s there and is ignored.
  const std::size_t option_size = std::strlen(NAME_OPTION);
  for (int i = 1; i < argc; ++i) {
    std::string problem;
    if (std::strcmp(argv[i], NAME_OPTION) == 0) {
      // Without this check a trailing --name would hand argv[argc], a null pointer, to a
      // std::string.
      if (i + 1 == argc) {
        std::fprintf(stderr, "brentavo: %s needs a value\n", NAME_OPTION);
        return false;
      }
      // The increment consumes the value, so it is not examined as an option itself. When --name
      // is repeated, the last one wins, but a bad one stops the loop at once.
      if (!SetArrayNames(argv[++i], problem)) {
        std::fprintf(stderr, "brentavo: %s\n", problem.c_str());
        return false;
      }
    } else if (std::strncmp(argv[i], NAME_OPTION, option_size) == 0 && argv[i][option_size] == '=') {
      // An empty value, as in --name=, arrives as an empty string and is refused there.
      if (!SetArrayNames(argv[i] + option_size + 1, problem)) {
        std::fprintf(stderr, "brentavo: %s\n", problem.c_str());
        return false;
      }
    }
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (program_options::answered(argc, argv, "brentavo", HELP)) return 0;
  // Names are settled before the dialogue asks anything; status 2 marks a bad command line, apart
  // from the 1 of a failed conversion.
  if (!TakeArrayNames(argc, argv)) return 2;
  return Brentavo();
}
