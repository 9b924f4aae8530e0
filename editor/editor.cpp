/*
 * Runs the editor one frame at a time over global object state that commands change and drawing
 * reads. RunEditor takes at most one waiting key code, finds its action in the command table, then
 * rotates, draws and flips, and hands back the quit flag. The graphics mode must be set before the
 * first frame; an action that shows a text screen sets it again before it returns.
 */
#include "editor.h"

#include "commands.h"
#include "dos.h"
#include "dotfile.h"
#include "filescreens.h"
#include "modex.h"
#include "object.h"
#include "panel.h"

namespace talmorix {

using dos::getch;
using dos::kbhit;
using dos::set_unsaved_work;

DotTYPE DotObject[MAX_DOTS];
std::int16_t NumOfDots;
std::int16_t CurrentDot;
std::int16_t DotXAngle, DotYAngle, DotZAngle;
std::int16_t XRotation, YRotation, ZRotation;
// One pixel inside the frame lines and below the separator at row 34, so drawing or erasing a dot
// cannot damage them.
const std::int16_t DotWindowTop = 35, DotWindowBottom = 238, DotWindowLeft = 1, DotWindowRight = 318;

namespace {

// Mode 1 of the graphics kit: 320x240, 256 colours, 320 pixels a line;
// two pages of 240 lines.
constexpr int GRAPHICS_MODE = 1;
constexpr int LINE_WIDTH = 320;
constexpr int PAGE_HEIGHT = 240;

std::int16_t time_to_quit;

void Quit() { time_to_quit = 1; }

struct KeyCommand {
  int key;
  void (*action)();
};

// Key codes are compared exactly: case matters, and the scan code that
// follows the 0 of a cursor or function key is looked up like a character.
constexpr KeyCommand CommandTable[] = {
    {'+', MoveDotToward},
    {'-', MoveDotAway},
    {'8', MoveDotUp},
    {'2', MoveDotDown},
    {'4', MoveDotLeft},
    {'6', MoveDotRight},
    {'n', SelectNextDot},
    {'N', SelectNextDot},
    {'p', SelectPreviousDot},
    {'P', SelectPreviousDot},
    {'c', CreateNewDot},
    {'C', CreateNewDot},
    {'e', EraseCurrentDot},
    {'E', EraseAllDots},
    {'x', [] { XRotation = 1; }},
    {'X', [] { XRotation = 0; }},
    {'y', [] { YRotation = 1; }},
    {'Y', [] { YRotation = 0; }},
    {'z', [] { ZRotation = 1; }},
    {'Z', [] { ZRotation = 0; }},
    {'a', [] { XRotation = YRotation = ZRotation = 1; }},
    {'A', [] { XRotation = YRotation = ZRotation = 0; }},
    {'r', ResetAngles},
    {'?', ShowHelpScreen},
    {'S', SaveObject},
    {'L', LoadObject},
    {'q', Quit},
    {'Q', Quit},
};

void DispatchKey(int keypress) {
  for (const KeyCommand& command : CommandTable) {
    if (command.key == keypress) {
      command.action();
      return;
    }
  }
}

}  // namespace

void ResetAngles() {
  DotXAngle = DotYAngle = DotZAngle = 0;
  XRotation = YRotation = ZRotation = 0;
}

void EraseAllDots() {
  NumOfDots = 1;
  CurrentDot = 0;
  DotObject[0].ox = DotObject[0].oy = DotObject[0].oz = 0;
  DotObject[0].color = CURRENT_DOT_COLOR;
  ResetAngles();
}

void EnterEditorGraphics() {
  x_set_mode(GRAPHICS_MODE, LINE_WIDTH);
  x_set_doublebuffer(PAGE_HEIGHT);
}

// The order matters: RotateObject sets the screen positions DrawObject uses, and the flip shows
// the finished page. Each DrawObject needs one flip, since its erase history counts frames.
void DrawEditorFrame() {
  RotateObject();
  DrawObject();
  UpdateInfoPanel();
  x_page_flip(0, 0);
}

std::int16_t RunEditor() {
  time_to_quit = 0;
  if (kbhit()) {
    DispatchKey(getch());
    // Turning leaves ox, oy and oz alone, so the answer can change only after a key.
    set_unsaved_work(ObjectUnsaved());
  }
  DrawEditorFrame();
  return time_to_quit;
}

}  // namespace talmorix
