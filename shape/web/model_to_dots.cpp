// The page's dotshape: a model given to the page becomes a dot object in a
// Web Worker (web/model_worker.js), through the tool's own reading,
// sampling and fitting with its defaults, so that the page's object is the
// tool's. The worker is the child process's stand-in: the page ends it at
// the tool's time limit, and its memory has a maximum (MODEL_MEMORY_MIB).
#include <assimp/Importer.hpp>
#include <new>
#include <string>

#include "dot_file_layout.h"
#include "file_writer.h"
#include "fitting.h"
#include "import_summary.h"
#include "library_reason.h"
#include "model_points.h"
#include "options.h"
#include "printable_name.h"

using namespace dotshape;

namespace {

std::string line;  // what model_line() gives: the status line of the last model

// The memory maximum reached: told as the tool tells its child's limit (the
// library catches the allocation's failure and gives its own reason).
bool out_of_memory = false;
void OutOfMemory() {
  out_of_memory = true;
  throw std::bad_alloc();
}

std::string NeedsMore(const std::string& name) {
  return "reading " + name + " needs more than " + std::to_string(MODEL_MEMORY_MIB) + " MiB";
}

// The file name alone, as the tool's lines name the file they were given,
// and as they show it (printable, one line).
std::string Shown(const std::string& path) { return host::printable_name(path.substr(path.find_last_of('/') + 1)); }

// The up axis asked for: 0 as the file says (the tool without --up), 1 Y, 2 Z.
enum Up { FILES = 0, Y = 1, Z = 2 };

bool Convert(const std::string& input, const std::string& output, int count, int up_asked) {
  const std::string name = Shown(input);
  ModelPoints model;
  std::string reason;
  if (!ImportHere(input, {}, count, model, reason)) {
    if (out_of_memory) {
      line = NeedsMore(name);
      return false;
    }
    line = "cannot read " + name + ": " + ToldReason(reason);
    return false;
  }
  const UpAxis up = ModelUp(model, name, up_asked == Z ? UpAxis::Z : UpAxis::Y, up_asked != FILES);
  const std::vector<Dot> dots = FitDots(model.chosen, up, DEFAULT_SIZE);
  if (dots.empty()) {
    line = NoDotsReason(model, name);
    return false;
  }
  const std::vector<std::uint8_t> bytes = dot_file::file_of(dots);
  // Through the tool chain's one writer, as the tool writes its object.
  if (!host::write_file(output.c_str(), bytes.data(), bytes.size())) {
    line = "cannot write the dots of " + name;
    return false;
  }
  line = name + ": " + WhatWasRead(model) + " → " + Counted(static_cast<long>(dots.size()), "dot", "dots");
  if (AllAtOnePlace(model, dots.size(), count)) line += "; all its points lie at one place, so the object is one dot";
  return true;
}

}  // namespace

extern "C" {

// Reads the model at `input` (its folder holds the files given with it)
// and writes the dot object of `count` dots to `output`: 0 when it did, 1
// when not; model_line() says which.
int model_to_dots(const char* input, const char* output, int count, int up) {
  if (count < MIN_DOTS || count > MAX_DOTS) count = DEFAULT_DOTS;
  std::set_new_handler(OutOfMemory);
  try {
    return Convert(input, output, count, up) ? 0 : 1;
  } catch (const std::bad_alloc&) { line = NeedsMore(Shown(input)); } catch (...) {
    line = "the model library failed on " + Shown(input) + "; the file is damaged or not supported";
  }
  return 1;
}

const char* model_line() { return line.c_str(); }

// What the page needs before it starts a worker, as JSON: the time limit,
// the memory maximum, the bounds of --dots, and the file name extensions
// of the models the library reads (not those the tool reads as point
// lists or dot objects).
const char* model_facts() {
  static std::string facts;
  std::string list;
  Assimp::Importer().GetExtensionList(list);  // "*.3d;*.3ds;..."
  std::string extensions;
  for (std::size_t start = 0; start < list.size();) {
    std::size_t end = list.find(';', start);
    if (end == std::string::npos) end = list.size();
    const std::string pattern = list.substr(start, end - start);
    start = end + 1;
    if (pattern.rfind("*.", 0) != 0) continue;
    const std::string extension = pattern.substr(2);
    const std::string as_name = "x." + extension;
    if (IsPointListName(as_name) || IsDotObjectName(as_name)) continue;
    extensions += (extensions.empty() ? "\"" : ", \"") + extension + "\"";
  }
  facts = "{\"seconds\": " + std::to_string(DEFAULT_SECONDS) + ", \"memoryMiB\": " + std::to_string(MODEL_MEMORY_MIB) +
          ", \"dots\": {\"least\": " + std::to_string(MIN_DOTS) + ", \"most\": " + std::to_string(MAX_DOTS) +
          ", \"usual\": " + std::to_string(DEFAULT_DOTS) + "}, \"extensions\": [" + extensions + "]}\n";
  return facts.c_str();
}

}  // extern "C"
