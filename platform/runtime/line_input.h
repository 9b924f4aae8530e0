// Formatted console input as scanf reads it from a line-buffered stdin: an
// answer takes what it needs from the current line, and what is left there
// is met by the next question that reads this way.
//
// Nothing here grows with the input: bytes are taken from stdin as an
// answer needs them, a word is kept only as far as its buffer holds, and of
// a line that one-keystroke input steps over only its first part is kept.
#pragma once
#include <cstddef>
#include <cstdint>

namespace dos {

// scanf("%s"): skips blanks and line ends (waiting for further lines), then
// takes one word up to the next blank or line end. Stores it with its
// terminating zero and returns 1 when it fits `size` bytes; returns 0 as
// soon as it is clear that it does not (nothing stored); -1 when the input
// ends before a word begins.
int scanf_string(char* buffer, std::size_t size);

// scanf("%i") into a 16-bit int: after blanks and line ends, an optional
// sign and a decimal number, an octal one with a leading 0 or a hexadecimal
// one with 0x; the value wraps as a 16-bit int does. Returns 1; 0 when the
// text does not begin with a number (it stays unread, `value` unchanged);
// -1 when the input ends before anything but blanks.
int scanf_int(std::int16_t* value);

// For one-keystroke input from a pipe or a file: steps over the rest of the
// line that line input is in (keeping it for the next answers), so the next
// byte of stdin is the first one after that line.
void finish_current_line();

}  // namespace dos
