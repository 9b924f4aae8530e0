// The DOS console and run-time calls, for C and C++ programs alike.
//
// In C++ they live in namespace `dos`, because several share their names with
// the host's C library; program code brings in what it calls with
// using-declarations. In C they have their DOS names. The three the C library
// also has (printf, puts, gets) are the console's by macros this header
// defines after including <stdio.h>, so a DOS program's source compiles
// unchanged; define DOSVGA_HOST_STDIO before including it to keep the C
// library's, and call dosvga_printf, dosvga_puts and dosvga_gets for the
// console's.
//
// Until a program first uses the screen (a mode set, the palette, clrscr,
// the cursor), console output goes to the host's standard output as any
// tool's would. After that it goes to the emulated text screen.
#pragma once

#include <stddef.h>  // size_t, in C and C++ alike

#ifdef __cplusplus
namespace dos {
#define DOSVGA_CONSOLE_NAME(name) name
#else
#include <stdbool.h>
#include <stddef.h>
// Before the macros below: the C library's own declarations (and its
// fortified inline printf) must not take the console's names.
#include <stdio.h>
#define DOSVGA_CONSOLE_NAME(name) dosvga_##name
#endif

// Console output with TTY behaviour: "\n" is a new line, CR, backspace and
// tab act as on the DOS console, the screen scrolls at the bottom. Text is CP437.
int DOSVGA_CONSOLE_NAME(printf)(const char* format, ...) __attribute__((__format__(__printf__, 1, 2)));
// The string and a line end.
int DOSVGA_CONSOLE_NAME(puts)(const char* s);
// Read one line with echo into `buffer` (at most size - 1 characters and a
// terminating zero; the rest of a longer line is dropped). Backspace edits,
// Enter ends; the line end is not stored.
char* DOSVGA_CONSOLE_NAME(gets)(char* buffer, int size);
#undef DOSVGA_CONSOLE_NAME

#ifdef __cplusplus
extern "C" {
#endif

// Nonzero when a key code is waiting; consumes nothing.
int kbhit(void);
// The next key code without echo, waiting for one. A key without a character
// gives 0, then its scan code at the next call.
int getch(void);
// The same, with echo.
int getche(void);

void clrscr(void);
enum { _NOCURSOR = 0, _SOLIDCURSOR = 1, _NORMALCURSOR = 2 };
void _setcursortype(int cursor_type);

void delay(unsigned milliseconds);
// The program holds work that ending it now would lose (or no longer does).
// A host that can end it unasked, such as a browser tab being closed, asks
// the user first while it does.
void set_unsaved_work(bool unsaved);
// The program's work in the form of its file, for a host that hands it on
// (the page's Share button) whenever it asks: `encode` writes it into `bytes`
// (room for `size`) and returns its length, 0 when it holds none or it does
// not fit. Given once, at the start.
typedef size_t (*WorkEncoder)(unsigned char* bytes, size_t size);
void set_work_file(WorkEncoder encode);
// The PC speaker: a square wave of `frequency` hertz until nosound().
void sound(unsigned frequency);
void nosound(void);

// 8-bit I/O ports: the DAC (0x3C7, 0x3C8, 0x3C9) and the input status (0x3DA).
unsigned char inportb(unsigned port);
void outportb(unsigned port, unsigned char value);

#ifdef __cplusplus
}  // extern "C"
}  // namespace dos
#elif !defined(DOSVGA_HOST_STDIO)
// Over the C library's own macros, where it has any (a fortified printf).
#undef printf
#undef puts
#undef gets
#define printf dosvga_printf
#define puts dosvga_puts
// DOS's gets takes no size: an array's is its own; a pointer's is what the
// compiler knows of its object, or else the 128 bytes of a DOS command line.
#define DOSVGA_GETS_SIZE(buffer) \
  (__builtin_object_size((buffer), 1) != (size_t)-1 ? (int)__builtin_object_size((buffer), 1) : 128)
#define gets(buffer) dosvga_gets((buffer), DOSVGA_GETS_SIZE(buffer))
#endif
