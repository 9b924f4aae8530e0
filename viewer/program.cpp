// The executable's entry: the viewer's sequence, its result the exit status.
#include "kuglario.h"

int main(int argc, char* argv[]) { return kuglario::main(argc, argv); }
