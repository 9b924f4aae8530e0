// Formatted console input as scanf reads it from a line-buffered stdin: an
// answer takes what it needs from the current line, and what is left there
// is met by the next question that reads this way.
#pragma once
#include <cstddef>
#include <cstdint>

namespace host {

// scanf("%s"): skips blanks and line ends (waiting for further lines), then
// takes one word up to the next blank or line end. Stores it with its
// terminating zero and returns 1 when it fits `size` bytes; returns 0 (the
// word consumed, nothing stored) when it does not, -1 at the end of input.
int scanf_string(char* buffer, std::size_t size);

// scanf("%i") into a 16-bit int: after blanks and line ends, an optional
// sign and a decimal number, an octal one with a leading 0 or a hexadecimal
// one with 0x; the value wraps as a 16-bit int does. Returns 1; 0 when the
// text does not begin with a number (it stays unread, `value` unchanged);
// -1 at the end of input.
int scanf_int(std::int16_t* value);

}  // namespace host
