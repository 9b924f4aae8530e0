// A file of program code, compiled the way a program's own files are
// (CMakeLists.txt here): the headers a program may call, or one it must not
// be able to reach.
#ifdef DOS_PROGRAM
#include "dos.h"
#include "dosdir.h"
#include "dosfile.h"
#include "modex.h"
#endif
#ifdef CONSOLE_PROGRAM
#include "file_handles.h"
#include "line_input.h"
#include "target_files.h"
#include "terminal.h"
#endif
#ifdef UNREACHABLE_HEADER
#include UNREACHABLE_HEADER
#endif

int program_file_compiled = 0;
