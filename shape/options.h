// The command line: dotshape [--dots N] [--size S] [--up y|z] INPUT OUTPUT.
#pragma once
#include <string>

#include "dot_file_layout.h"

namespace dotshape {

enum class UpAxis { Y, Z };

// Bounds of the options: a dot object holds 1 to 100 dots; a dot with every
// coordinate within ±590 lies at most 590 × √3 ≈ 1022 units from the centre,
// so it stays inside the viewer's eye distance (1024) after any rotation.
constexpr int MIN_DOTS = 1, MAX_DOTS = dot_file::MAX_DOTS, DEFAULT_DOTS = MAX_DOTS;
constexpr int MIN_SIZE = 1, MAX_SIZE = 590, DEFAULT_SIZE = 400;

enum class Mode { Import, Export };

struct Options {
  int dots = DEFAULT_DOTS;
  int size = DEFAULT_SIZE;
  UpAxis up = UpAxis::Y;
  bool dots_given = false, size_given = false;
  Mode mode = Mode::Import;
  std::string input, output;
};

enum class Parsed { Run, Bad };

// Fills `options`; on Bad, `problem` says what was wrong (without the usage line).
Parsed ParseOptions(int argc, char* argv[], Options& options, std::string& problem);

// Whether `name` ends in `extension` (".dot"), in any case.
bool HasExtension(const std::string& name, const char* extension);
// The kinds of file by their names: dot objects, point lists read as text,
// point clouds written.
bool IsDotObjectName(const std::string& name);
bool IsPointListName(const std::string& name);     // .xyz, .txt, .csv
bool IsPointCloudName(const std::string& name);    // .ply, .obj, .xyz

extern const char USAGE[];  // the line that follows a complaint about the command line
extern const char HELP[];   // --help (as the first argument, like every program of the tool chain)

}  // namespace dotshape
