// dotshape's import alone, in a fresh process as the program has it: the
// model read and its dots' points chosen in a child process ("apart", as
// dotshape does) or in this one ("here", as it was done before). The
// yardstick of the child's cost in bench_shape.
#include <cstring>
#include <string>

#include "options.h"
#include "separate_import.h"

int main(int argc, char* argv[]) {
  if (argc != 3) return 2;
  dotshape::ModelPoints points;
  std::string problem;
  if (std::strcmp(argv[1], "here") == 0) return dotshape::ImportHere(argv[2], {}, dotshape::DEFAULT_DOTS, points, problem) ? 0 : 1;
  const dotshape::ChildLimits limits{dotshape::DefaultMemory(), dotshape::DEFAULT_SECONDS};
  return dotshape::ImportApart(argv[2], {}, dotshape::DEFAULT_DOTS, limits, points, problem) ? 0 : 1;
}
