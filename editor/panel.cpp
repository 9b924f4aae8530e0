/*
 * Shows the editor's state as text above the dot window, and the key help on a text screen. Each
 * frame UpdateInfoPanel clears the panel in the hidden page, draws the border lines again and
 * prints the strings that FormatPanelText builds from the global angles, switches and current dot.
 */
#include "panel.h"

#include <cstdint>
#include <cstdio>

#include "dos.h"
#include "editor.h"
#include "modex.h"

namespace talmorix {

using dos::getch;
using dos::printf;

namespace {

// Page geometry: 320x240, the panel above the separator at row 34.
constexpr int PAGE_RIGHT = 319, PAGE_BOTTOM = 239;
constexpr int SEPARATOR_Y = 34;
constexpr int PANEL_LEFT = 1, PANEL_TOP = 2, PANEL_END_X = 319, PANEL_END_Y = 33;  // end exclusive
// Text lines start at rows 2, 10, 18 and 26. A line may have 39 characters: from x = 2 they end at
// 2 + 39 * 8 - 1 = 313, while a 40th would run past the right edge at 319.
constexpr int TEXT_X = 2, TEXT_LINE_HEIGHT = 8;                                    // the 8x8 BIOS font

// The panel shows X = -ox, Y = oz, Z = oy, so X grows to the right; the
// negation is that of the 16-bit whole number.
std::int16_t Negated(std::int16_t v) { return static_cast<std::int16_t>(-v); }

// With its blank lines the text fills exactly 25 rows, the height of the text screen, so one more
// line would scroll the title away.
constexpr const char* HelpText[] = {
    "TALMORIX Help Screen\n\n",
    "?      = Help Screen (you are looking at it)\n",
    "q or Q = Quit\n",
    "UP on keypad = move dot up\n",
    "DOWN on keypad = move dot down\n",
    "LEFT on keypad = move dot left\n",
    "RIGHT on keypad = move dot right\n",
    "- on keypad = move dot away from you\n",
    "+ on keypad = move dot towards you\n",
    "n or N = select Next dot (first dot if > num of dots)\n",
    "p or P = select Previous dot (last dot if < 0)\n",
    "c or C = Create a new dot\n",
    "e = Erase current dot\n",
    "E = Erase all dots\n",
    "x = toggle x-axis rotation ON\n",
    "y = toggle y-axis rotation ON\n",
    "z = toggle z-axis rotation ON\n",
    "X = toggle x-axis rotation OFF\n",
    "Y = toggle y-axis rotation OFF\n",
    "Z = toggle z-axis rotation OFF\n",
    "S = Save object\n",
    "L = Load object\n",
    "\nPress any key to return to editor",
};

}  // namespace

void FormatPanelText(PanelText& text) {
  const DotTYPE& dot = DotObject[CurrentDot];
  std::snprintf(text[0], PANEL_TEXT_SIZE, "Angle  RotTog  Coord   Press ? for Help");
  // Angles are shown in table steps, two to a degree, so 45 degrees reads 90. Moving right takes
  // ox from 0 to -10, which shows as X = 10.
  std::snprintf(text[1], PANEL_TEXT_SIZE, "X=%3i  X=%1i     X=%4i  Current Dot=%3i", DotXAngle, XRotation,
                Negated(FixedToInt(dot.ox)), CurrentDot);
  std::snprintf(text[2], PANEL_TEXT_SIZE, "Y=%3i  Y=%1i     Y=%4i  Total Dots =%3i", DotYAngle, YRotation,
                FixedToInt(dot.oz), NumOfDots);
  std::snprintf(text[3], PANEL_TEXT_SIZE, "Z=%3i  Z=%1i     Z=%4i", DotZAngle, ZRotation, FixedToInt(dot.oy));
}

void UpdateInfoPanel() {
  x_rect_fill(PANEL_LEFT, PANEL_TOP, PANEL_END_X, PANEL_END_Y, HiddenPageOffs, BACKGROUND_COLOR);
  x_line(0, 0, PAGE_RIGHT, 0, PANEL_COLOR, HiddenPageOffs);
  x_line(0, PAGE_BOTTOM, PAGE_RIGHT, PAGE_BOTTOM, PANEL_COLOR, HiddenPageOffs);
  x_line(0, 0, 0, PAGE_BOTTOM, PANEL_COLOR, HiddenPageOffs);
  x_line(PAGE_RIGHT, 0, PAGE_RIGHT, PAGE_BOTTOM, PANEL_COLOR, HiddenPageOffs);
  x_line(0, SEPARATOR_Y, PAGE_RIGHT, SEPARATOR_Y, PANEL_COLOR, HiddenPageOffs);
  PanelText text;
  FormatPanelText(text);
  for (int line = 0; line < PANEL_LINES; ++line)
    x_printf(TEXT_X, PANEL_TOP + line * TEXT_LINE_HEIGHT, HiddenPageOffs, PANEL_COLOR, "%s", text[line]);
}

void ShowHelpScreen() {
  x_text_mode();
  for (const char* line : HelpText) printf("%s", line);
  getch();
  // RunEditor draws a frame as soon as this returns, so the graphics mode must be back by then.
  EnterEditorGraphics();
}

}  // namespace talmorix
