#include "speaker.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace pc::window {

namespace {
constexpr int SAMPLE_RATE = 48000;
constexpr Uint16 BUFFER_SAMPLES = 512;    // about 10 ms: a tone starts and stops promptly
constexpr std::int16_t AMPLITUDE = 3000;  // well below full scale; a speaker is not loud
// Sound libraries looking for a device that is not there (ALSA above all)
// write their complaints to stderr; a PC without a speaker just stays silent.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(2);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, 2);
      close(null);
    }
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    dup2(saved_, 2);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

}  // namespace

Speaker::~Speaker() {
  if (device_) SDL_CloseAudioDevice(device_);
  if (tried_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Speaker::open() {
  tried_ = true;
  const QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{}, have{};
  want.freq = SAMPLE_RATE;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = BUFFER_SAMPLES;
  want.callback = &Speaker::fill;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_) sample_rate_ = have.freq;
  return device_ != 0;
}

void Speaker::tone(unsigned hz) {
  hz_ = hz;
  if (hz && !tried_) open();
  // Between tones the device is paused: SDL plays silence without asking.
  if (device_) SDL_PauseAudioDevice(device_, hz == 0);
}

void Speaker::fill(void* self, Uint8* stream, int length) {
  auto& speaker = *static_cast<Speaker*>(self);
  auto* out = reinterpret_cast<std::int16_t*>(stream);
  const int samples = length / 2;
  const unsigned hz = speaker.hz_;
  const double step = static_cast<double>(hz) / speaker.sample_rate_;
  for (int i = 0; i < samples; ++i) {
    out[i] = hz == 0 ? 0 : (speaker.phase_ < 0.5 ? AMPLITUDE : -AMPLITUDE);
    speaker.phase_ += step;
    speaker.phase_ -= std::floor(speaker.phase_);
  }
}

}  // namespace pc::window
