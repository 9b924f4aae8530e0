// The DOS console and run-time calls the programs use. They live in namespace
// `dos` because several share their names with the host's C library; program
// code brings in what it calls with using-declarations.
//
// Until a program first uses the screen (a mode set, the palette, clrscr,
// the cursor), console output goes to the host's standard output as any
// tool's would. After that it goes to the emulated text screen.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dos {

// Console output with TTY behaviour: "\n" is a new line, CR, backspace and
// tab act as on the DOS console, the screen scrolls at the bottom. Text is CP437.
int printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The string and a line end.
int puts(const char* s);
// Read one line with echo into `buffer` (at most size - 1 characters and a
// terminating zero; the rest of a longer line is dropped). Backspace edits,
// Enter ends; the line end is not stored.
char* gets(char* buffer, int size);

// Nonzero when a key code is waiting; consumes nothing.
int kbhit();
// The next key code without echo, waiting for one. A key without a character
// gives 0, then its scan code at the next call.
int getch();
// The same, with echo.
int getche();

void clrscr();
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
using WorkEncoder = std::size_t (*)(std::uint8_t* bytes, std::size_t size);
void set_work_file(WorkEncoder encode);
// The PC speaker: a square wave of `frequency` hertz until nosound().
void sound(unsigned frequency);
void nosound();

// 8-bit I/O ports: the DAC (0x3C7, 0x3C8, 0x3C9) and the input status (0x3DA).
unsigned char inportb(unsigned port);
void outportb(unsigned port, unsigned char value);

}  // namespace dos
