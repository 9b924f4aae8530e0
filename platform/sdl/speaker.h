// The PC speaker as a square wave through SDL audio. The device opens at the
// first tone; with no audio device the speaker stays silent, and says nothing.
#pragma once
#include <SDL.h>

#include <atomic>

namespace pc::window {

class Speaker {
 public:
  Speaker() = default;
  ~Speaker();
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  void tone(unsigned hz);  // 0: silence

 private:
  static void fill(void* self, Uint8* stream, int length);
  bool open();

  SDL_AudioDeviceID device_ = 0;
  bool tried_ = false;
  int sample_rate_ = 0;
  std::atomic<unsigned> hz_{0};
  double phase_ = 0;  // in periods, touched only by the audio thread
};

}  // namespace pc::window
