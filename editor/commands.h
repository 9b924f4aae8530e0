// The editing commands: move the current dot, change the selection, create
// and erase dots. They change the object only; the frame draws the result.
#pragma once

namespace talmorix {

void MoveDotUp();      // oz + 10, at most 400
void MoveDotDown();    // oz - 10, at least -400
void MoveDotLeft();    // ox + 10, at most 400
void MoveDotRight();   // ox - 10, at least -400
void MoveDotToward();  // oy + 10, at most 400
void MoveDotAway();    // oy - 10, at least -400
void SelectNextDot();
void SelectPreviousDot();
// A new dot on the current one's spot, selected; at 100 dots a one-second
// tone instead.
void CreateNewDot();
// Removes the current dot; the only dot goes back to the origin instead.
void EraseCurrentDot();

}  // namespace talmorix
