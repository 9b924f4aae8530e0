#include "core/crtc.h"

namespace pc {

Crtc& crtc() {
  static Crtc& c = *new Crtc;  // never destroyed: the end-of-program handler still needs it
  return c;
}

}  // namespace pc
