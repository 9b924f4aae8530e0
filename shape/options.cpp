/*
 * Turns the command line into an Options and decides from the two file names whether the run makes
 * a dot object or writes a point cloud. ParseOptions goes through the arguments once, checks each
 * value as it meets it and stops at the first problem. What depends on several arguments (the
 * number of files, the mode, options that do not fit it) is judged after the loop, so options may
 * stand before, between or after the file names.
 */
#include "options.h"

#include <unistd.h>

#include <algorithm>
#include <utility>

#include "command_line.h"

namespace dotshape {

// A macro rather than a constant, because HELP joins it to its own text as adjacent string
// literals; the usage lines are thus written once.
#define DOTSHAPE_USAGE                                                                        \
  "Usage: dotshape [--dots N] [--size S] [--up y|z] [--exclude NAME]... [--max-memory MIB]\n" \
  "                [--max-seconds S] [--verbose] INPUT OUTPUT\n"

const char USAGE[] = DOTSHAPE_USAGE;

const char HELP[] = DOTSHAPE_USAGE
    "       dotshape --help | --version\n"
    "\n"
    "Turns a 3D model or a point list into a dot object (OUTPUT ending in .dot),\n"
    "or a dot object into a point cloud (INPUT .dot, OUTPUT .ply, .obj or .xyz).\n"
    "\n"
    "  --dots N          how many dots, 1 to 100 (default 100)\n"
    "  --size S          the largest distance of a dot from the centre, 1 to 1022\n"
    "                    units (default 394: every ball stays on the viewer's screen)\n"
    "  --up y|z          the model's up axis (default z for Blender, 3MF, AMF, STL\n"
    "                    and Z-up FBX files, y otherwise)\n"
    "  --exclude NAME    leave out meshes and nodes of this name (wildcards allowed)\n"
    "  --max-memory MIB  the model library's memory (default a quarter of the\n"
    "                    machine's, at most 2048)\n"
    "  --max-seconds S   the model library's time (default 60)\n"
    "  --verbose         say what the model library's process may do on this system\n"
    "\n"
    "Models: whatever the Open Asset Import Library reads (OBJ, PLY, STL, glTF,\n"
    "3DS, ...); point lists: .xyz, .txt or .csv, three numbers a line.\n"
    "\n"
    "Manual: man dotshape\n";

bool HasExtension(const std::string& name, const char* extension) {
  return program_options::has_extension(name, extension);
}

bool IsDotObjectName(const std::string& name) { return HasExtension(name, ".dot"); }

// .xyz is a point list here and a point cloud in IsPointCloudName: it can be read as well as
// written.
bool IsPointListName(const std::string& name) {
  return HasExtension(name, ".xyz") || HasExtension(name, ".txt") || HasExtension(name, ".csv");
}

bool IsPointCloudName(const std::string& name) {
  return HasExtension(name, ".ply") || HasExtension(name, ".obj") || HasExtension(name, ".xyz");
}

// FBX is absent because its up axis differs from file to file; the import takes it from the
// metadata (z_up).
bool IsZUpFormatName(const std::string& name) {
  return HasExtension(name, ".blend") || HasExtension(name, ".3mf") || HasExtension(name, ".amf") ||
         HasExtension(name, ".stl");
}

// With 1,048,576 pages of 4096 bytes (4 GiB) this gives 1024 MiB; 16 GiB would give 4096 and is
// cut to 2048, and a very small machine still gets MIN_MEMORY. The product is taken in double
// because the bytes can exceed a 32-bit long.
long DefaultMemory() {
  const long pages = ::sysconf(_SC_PHYS_PAGES), page = ::sysconf(_SC_PAGESIZE);
  // sysconf gives -1 for what it cannot tell; the upper bound then serves.
  if (pages <= 0 || page <= 0) return MAX_DEFAULT_MEMORY;
  return std::clamp(static_cast<long>(static_cast<double>(pages) * static_cast<double>(page) / 4 / (1 << 20)),
                    MIN_MEMORY, MAX_DEFAULT_MEMORY);
}

namespace {

using program_options::whole_number_in;
using program_options::whole_number_range;

constexpr std::pair<const char*, UpAxis> UP_AXES[] = {
    {"y", UpAxis::Y}, {"Y", UpAxis::Y}, {"z", UpAxis::Z}, {"Z", UpAxis::Z}};

}  // namespace

Parsed ParseOptions(int argc, char* argv[], Options& options, std::string& problem) {
  std::string files[2];
  int file_count = 0;
  bool options_end = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // A lone "-" and an empty argument count as file names, and so does everything after "--": `--
    // -a.obj b.dot` reads "-a.obj".
    if (options_end || arg.size() < 2 || arg[0] != '-') {
      // Checked before the store below, since `files` has room for two.
      if (file_count == 2) {
        problem = "one INPUT and one OUTPUT, no more";
        return Parsed::Bad;
      }
      files[file_count++] = arg;
      continue;
    }
    if (arg == "--") {
      options_end = true;
      continue;
    }
    // Handled ahead of option_and_value because it takes no value.
    if (arg == "--verbose") {
      options.verbose = true;
      continue;
    }
    std::string name, value;
    if (!program_options::option_and_value(
            argc, argv, i, {"--dots", "--size", "--up", "--exclude", "--max-memory", "--max-seconds"}, name, value)) {
      problem = name + " needs a value";
      return Parsed::Bad;
    }
    if (name == "--dots") {
      if (!whole_number_in(value, MIN_DOTS, MAX_DOTS, options.dots)) {
        problem = "--dots takes " + whole_number_range(MIN_DOTS, MAX_DOTS) + ", not '" + value + "'";
        return Parsed::Bad;
      }
      // Kept apart from the number: `--dots 100` equals the default, yet an export must still
      // refuse it.
      options.dots_given = true;
    } else if (name == "--size") {
      if (!whole_number_in(value, MIN_SIZE, MAX_SIZE, options.size)) {
        problem = "--size takes " + whole_number_range(MIN_SIZE, MAX_SIZE) + ", not '" + value + "'";
        return Parsed::Bad;
      }
      options.size_given = true;
    } else if (name == "--max-memory") {
      if (!whole_number_in(value, MIN_MEMORY, MAX_MEMORY, options.max_memory)) {
        problem = "--max-memory takes " + whole_number_range(MIN_MEMORY, MAX_MEMORY) + " (MiB), not '" + value + "'";
        return Parsed::Bad;
      }
    } else if (name == "--max-seconds") {
      if (!whole_number_in(value, MIN_SECONDS, MAX_SECONDS, options.max_seconds)) {
        problem = "--max-seconds takes " + whole_number_range(MIN_SECONDS, MAX_SECONDS) + ", not '" + value + "'";
        return Parsed::Bad;
      }
    } else if (name == "--exclude") {
      if (value.empty()) {
        problem = "--exclude takes a name";
        return Parsed::Bad;
      }
      // Each --exclude adds a pattern; the others set a single value.
      options.exclude.push_back(value);
    } else if (name == "--up") {
      // Tells an explicit `--up y` from the default, which is Y too.
      options.up_given = true;
      if (!program_options::one_of(value, UP_AXES, options.up)) {
        problem = "--up takes y or z, not '" + value + "'";
        return Parsed::Bad;
      }
    } else {
      problem = "unknown option " + name;
      return Parsed::Bad;
    }
  }
  if (file_count != 2) {
    problem = "an INPUT and an OUTPUT file are needed";
    return Parsed::Bad;
  }
  // Zero can only mean that the option was not given, as MIN_MEMORY is 32.
  if (options.max_memory == 0) options.max_memory = DefaultMemory();
  options.input = files[0];
  options.output = files[1];
  // OUTPUT decides first: with .dot names on both sides the mode is Import. `a.dot b.ply` is an
  // export, while `a.obj b.ply` has no dot object on either side and is refused.
  if (IsDotObjectName(options.output)) {
    options.mode = Mode::Import;
  } else if (IsDotObjectName(options.input) && IsPointCloudName(options.output)) {
    options.mode = Mode::Export;
    if (options.dots_given || options.size_given) {
      problem = "--dots and --size are for making a dot object; a point cloud takes its dots as they are";
      return Parsed::Bad;
    }
  } else {
    problem = "OUTPUT must end in .dot, or INPUT in .dot and OUTPUT in .ply, .obj or .xyz";
    return Parsed::Bad;
  }
  return Parsed::Run;
}

}  // namespace dotshape
