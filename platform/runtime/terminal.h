// The host terminal as the DOS console of a console program: text out in
// code page 437 (shown as UTF-8), and the one-keystroke read with echo.
#pragma once

namespace dos {

// Console output as the DOS run-time writes it. The text is CP437; it is
// flushed at once, so a prompt is on the screen before the answer is awaited.
int printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The text and a line end.
int puts(const char* text);

// One keystroke, echoed: from a terminal it is taken at once without Enter
// (the terminal's own mode is back before this returns, also when a signal
// ends the program meanwhile); from a pipe or a file it is the next byte
// after the line that line input is in. The key's CP437 code, 13 for
// Enter, 0 for a key without a character (a cursor, function or Alt key,
// whose escape sequence is read whole), or -1 at the end of the input.
// Control keys are not echoed.
int getche();

}  // namespace dos
