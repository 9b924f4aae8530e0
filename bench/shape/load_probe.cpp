// The library's own load of a model, as dotshape asks for it, and nothing
// else: the yardstick of dotshape's memory in bench_shape.
#include "model_import.h"

int main(int argc, char* argv[]) {
  if (argc != 2) return 2;
  Assimp::Importer importer;
  return importer.ReadFile(argv[1], 0) && importer.ApplyPostProcessing(dotshape::IMPORT_STEPS) ? 0 : 1;
}
