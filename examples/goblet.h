// A small mesh model, the example that dotshape turns into a dot object.
#pragma once
#include <string>

namespace examples {

// A goblet turned on a lathe round the Y axis (Y up, as OBJ has it), as
// the text of an OBJ file: a heavy foot, a thin stem and an open cup, with
// many more triangles round the stem than its small area needs.
std::string GobletObj();

}  // namespace examples
