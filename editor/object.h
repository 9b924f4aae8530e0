// Turning the object, the perspective projection, and the dots on the page.
#pragma once

namespace talmorix {

// Step the switched-on angles, then rotate and project every dot in use.
void RotateObject();
// Erase what each slot drew into the hidden page two frames ago, draw this
// frame's dots, and move the history on.
void DrawObject();

}  // namespace talmorix
