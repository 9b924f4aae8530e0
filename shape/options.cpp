#include "options.h"

#include <cctype>
#include <charconv>
#include <cstring>

namespace dotshape {

const char USAGE[] = "Usage: dotshape [--dots N] [--size S] [--up y|z] INPUT OUTPUT\n";

const char HELP[] =
    "Usage: dotshape [--dots N] [--size S] [--up y|z] INPUT OUTPUT\n"
    "       dotshape --help | --version\n"
    "\n"
    "Turns a 3D model or a point list into a dot object (OUTPUT ending in .dot),\n"
    "or a dot object into a point cloud (INPUT .dot, OUTPUT .ply, .obj or .xyz).\n"
    "\n"
    "  --dots N   how many dots, 1 to 100 (default 100)\n"
    "  --size S   the largest coordinate, 1 to 590 units (default 400)\n"
    "  --up y|z   the model's up axis (default y; z for most STL and CAD files)\n"
    "\n"
    "Models: whatever the Open Asset Import Library reads (OBJ, PLY, STL, glTF,\n"
    "3DS, ...); point lists: .xyz, .txt or .csv, three numbers a line.\n"
    "\n"
    "Manual: man dotshape\n";

bool HasExtension(const std::string& name, const char* extension) {
  const std::size_t n = std::strlen(extension);
  if (name.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(name[name.size() - n + i])) != extension[i]) return false;
  return true;
}

bool IsDotObjectName(const std::string& name) { return HasExtension(name, ".dot"); }

bool IsPointListName(const std::string& name) {
  return HasExtension(name, ".xyz") || HasExtension(name, ".txt") || HasExtension(name, ".csv");
}

bool IsPointCloudName(const std::string& name) {
  return HasExtension(name, ".ply") || HasExtension(name, ".obj") || HasExtension(name, ".xyz");
}

namespace {

std::string Range(int low, int high) {
  return "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
}

bool WholeNumberIn(const std::string& text, int low, int high, int& value) {
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && at == end && !text.empty() && value >= low && value <= high;
}

}  // namespace

Parsed ParseOptions(int argc, char* argv[], Options& options, std::string& problem) {
  std::string files[2];
  int file_count = 0;
  bool options_end = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (options_end || arg.size() < 2 || arg[0] != '-') {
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
    // --name VALUE or --name=VALUE
    std::string name = arg, value;
    const std::size_t equals = arg.find('=');
    if (equals != std::string::npos) {
      name = arg.substr(0, equals);
      value = arg.substr(equals + 1);
    } else if (name == "--dots" || name == "--size" || name == "--up") {
      if (i + 1 == argc) {
        problem = name + " needs a value";
        return Parsed::Bad;
      }
      value = argv[++i];
    }
    if (name == "--dots") {
      if (!WholeNumberIn(value, MIN_DOTS, MAX_DOTS, options.dots)) {
        problem = "--dots takes " + Range(MIN_DOTS, MAX_DOTS) + ", not '" + value + "'";
        return Parsed::Bad;
      }
      options.dots_given = true;
    } else if (name == "--size") {
      if (!WholeNumberIn(value, MIN_SIZE, MAX_SIZE, options.size)) {
        problem = "--size takes " + Range(MIN_SIZE, MAX_SIZE) + ", not '" + value + "'";
        return Parsed::Bad;
      }
      options.size_given = true;
    } else if (name == "--up") {
      if (value == "y" || value == "Y") {
        options.up = UpAxis::Y;
      } else if (value == "z" || value == "Z") {
        options.up = UpAxis::Z;
      } else {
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
  options.input = files[0];
  options.output = files[1];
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
