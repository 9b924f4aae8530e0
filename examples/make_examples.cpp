// make_examples DIR: writes the example dot objects into DIR, made if missing,
// and the model that the build turns into one more with dotshape.
#include <cstdio>
#include <filesystem>
#include <string>

#include "file_writer.h"
#include "goblet.h"
#include "shapes.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_examples DIRECTORY\n");
    return 2;
  }
  std::error_code error;
  std::filesystem::create_directories(argv[1], error);
  if (error) {
    std::fprintf(stderr, "make_examples: cannot make %s: %s\n", argv[1], error.message().c_str());
    return 1;
  }
  for (const examples::Shape& shape : examples::SHAPES) {
    const std::string path = std::string(argv[1]) + "/" + shape.name + ".dot";
    if (!examples::WriteDotFile(path, shape.make())) {
      std::fprintf(stderr, "make_examples: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  const std::string model = std::string(argv[1]) + "/goblet.obj", text = examples::GobletObj();
  if (!host::write_file(model.c_str(), text.data(), text.size())) {
    std::fprintf(stderr, "make_examples: cannot write %s\n", model.c_str());
    return 1;
  }
  return 0;
}
