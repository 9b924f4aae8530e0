// The viewer's program sequence: title, animation until a key, closing line.
#pragma once

namespace kuglario {

// The whole program; returns the exit status (1: no argument, or a file that
// cannot be opened or shown; 0 otherwise).
int main(int argc, char* argv[]);

}  // namespace kuglario
