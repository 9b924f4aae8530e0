// glibc's on_exit, which the machine's end-of-program handler uses; musl,
// Emscripten's C library, lacks it. Given by on_exit.cpp.
#pragma once

extern "C" int on_exit(void (*function)(int status, void* arg), void* arg);
