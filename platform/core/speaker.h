// The PC speaker: the tone now sounding and every tone so far.
#pragma once
#include <cstdint>
#include <string>

namespace pc {

void speaker_reset();
// The tone log also goes to this file, a line per tone (DOSVGA_SPEAKER_LOG).
void speaker_log_to(std::string path);
// The program ends: a tone still sounding ends now.
void speaker_finish();

}  // namespace pc
