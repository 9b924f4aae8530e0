// The frame, the information panel at the top of the page, and the help screen.
#pragma once

namespace talmorix {

constexpr int PANEL_LINES = 4;
constexpr int PANEL_TEXT_SIZE = 100;  // the graphics kit's print buffer
using PanelText = char[PANEL_LINES][PANEL_TEXT_SIZE];

// The panel's four lines as they read now.
void FormatPanelText(PanelText& text);
// Frame, separator and panel on the hidden page.
void UpdateInfoPanel();
// The command list on the text screen, until a key is pressed.
void ShowHelpScreen();

}  // namespace talmorix
