// dotshape's import alone, in a fresh process as the program has it: the
// model read and its dots' points chosen in a child process ("apart", as
// dotshape does) or in this one ("here", as it was done before); "whole"
// is "apart" waiting for the child's end, so that this process's peak
// memory, as GNU time sees it, includes the child's. The yardsticks of the
// child's cost and of dotshape's memory in bench_shape.
#include <cstring>
#include <string>

#include "child_process.h"
#include "options.h"
#include "separate_import.h"

int main(int argc, char* argv[]) {
  if (argc != 3) return 2;
  dotshape::ModelPoints points;
  std::string problem;
  if (std::strcmp(argv[1], "here") == 0)
    return dotshape::ImportHere(argv[2], {}, dotshape::DEFAULT_DOTS, points, problem) ? 0 : 1;
  const dotshape::ChildLimits limits{dotshape::DefaultMemory(), dotshape::DEFAULT_SECONDS};
  const bool read = dotshape::ImportApart(argv[2], {}, dotshape::DEFAULT_DOTS, limits, points, problem);
  if (std::strcmp(argv[1], "whole") == 0) dotshape::AwaitAnsweredChildren();
  return read ? 0 : 1;
}
