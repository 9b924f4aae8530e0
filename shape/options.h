// The command line: dotshape [options] INPUT OUTPUT.
#pragma once
#include <string>
#include <vector>

#include "dot_file_layout.h"
#include "viewer_screen.h"

namespace dotshape {

enum class UpAxis { Y, Z };

// Bounds of the options: a dot object holds 1 to 100 dots; the size is the
// largest distance of a dot from the centre, at most 1022 so that every dot
// stays inside the viewer's eye distance (1024) after any rotation, and by
// default the largest that keeps every ball on the viewer's screen.
constexpr int MIN_DOTS = 1, MAX_DOTS = dot_file::MAX_DOTS, DEFAULT_DOTS = MAX_DOTS;
constexpr int MIN_SIZE = 1, MAX_SIZE = viewer_screen::EYE - 2, DEFAULT_SIZE = viewer_screen::LargestOnScreen();
// The model library's child process: its memory in MiB (by default a
// quarter of the machine's, at most MAX_DEFAULT_MEMORY, which holds a model
// of 10,000,000 triangles) and its wall time in seconds. The least reads the
// smallest models: the OBJ reader alone takes a buffer of 16 MiB.
constexpr long MIN_MEMORY = 32, MAX_MEMORY = 1L << 20, MAX_DEFAULT_MEMORY = 2048;
constexpr long MIN_SECONDS = 1, MAX_SECONDS = 86400, DEFAULT_SECONDS = 60;

enum class Mode { Import, Export };

struct Options {
  int dots = DEFAULT_DOTS;
  int size = DEFAULT_SIZE;
  UpAxis up = UpAxis::Y;
  bool dots_given = false, size_given = false, up_given = false;
  bool verbose = false;  // say what the model library's process may do
  long max_memory = 0;   // MiB; 0 until parsed (DefaultMemory())
  long max_seconds = DEFAULT_SECONDS;
  std::vector<std::string> exclude;  // names (shell wildcards) of meshes and nodes left out
  Mode mode = Mode::Import;
  std::string input, output;
};

enum class Parsed { Run, Bad };

// Fills `options`; on Bad, `problem` says what was wrong (without the usage line).
Parsed ParseOptions(int argc, char* argv[], Options& options, std::string& problem);

// A quarter of the machine's memory in MiB, at most MAX_DEFAULT_MEMORY.
long DefaultMemory();

// Whether `name` ends in `extension` (".dot"), in any case.
bool HasExtension(const std::string& name, const char* extension);
// The kinds of file by their names: dot objects, point lists read as text,
// point clouds written.
bool IsDotObjectName(const std::string& name);
bool IsPointListName(const std::string& name);   // .xyz, .txt, .csv
bool IsPointCloudName(const std::string& name);  // .ply, .obj, .xyz
// Formats whose Z axis is up by convention and that the library leaves so:
// Blender, 3MF, AMF and STL (3D printing and CAD).
bool IsZUpFormatName(const std::string& name);

extern const char USAGE[];  // the line that follows a complaint about the command line
extern const char HELP[];   // --help (as the first argument, like every program of the tool chain)

}  // namespace dotshape
