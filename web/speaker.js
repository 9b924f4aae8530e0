// The PC speaker as a square wave through Web Audio. Browsers allow sound
// only after the user's first key or click, so the audio context is made
// then; a tone that sounds meanwhile starts with it. A browser without Web
// Audio (or one that refuses a context) is a silent speaker: the keys that
// unlock it go on to the program all the same.
const VOLUME = 0.08;
const AUDIO_CONTEXT = globalThis.AudioContext || globalThis.webkitAudioContext;  // older Safari: prefixed

export class Speaker {
  constructor() {
    this.context = null;
    this.silent = !AUDIO_CONTEXT;
    this.oscillator = null;
    this.hz = 0;  // the tone the PC asks for, 0 for none
  }

  // On the user's first key or click.
  unlock() {
    if (this.silent) return;
    try {
      if (!this.context) {
        this.context = new AUDIO_CONTEXT();
        this.gain = this.context.createGain();
        this.gain.gain.value = VOLUME;
        this.gain.connect(this.context.destination);
        if (this.hz) this.start(this.hz);
      }
      if (this.context.state === 'suspended') this.context.resume()?.catch?.(() => {});
    } catch {
      this.silent = true;
      this.context = null;
    }
  }

  tone(hz) {
    if (hz === this.hz) return;
    if (this.hz) this.stop();
    this.hz = hz;
    if (hz) this.start(hz);
  }

  start(hz) {
    if (!this.context) return;
    this.oscillator = this.context.createOscillator();
    this.oscillator.type = 'square';
    this.oscillator.frequency.value = hz;
    this.oscillator.connect(this.gain);
    this.oscillator.start();
  }

  stop() {
    if (!this.oscillator) return;
    this.oscillator.stop();
    this.oscillator.disconnect();
    this.oscillator = null;
  }

  // Whether a tone sounds now (never on a silent speaker).
  get sounding() { return this.oscillator !== null; }
}
