// The PC speaker as a square wave through Web Audio. Browsers allow sound
// only after the user's first key or click, so the audio context is made
// then; tones before that are kept in the log but not heard. A browser
// without Web Audio (older Safari names it webkitAudioContext) stays silent.
const VOLUME = 0.08;

export class Speaker {
  constructor() {
    this.context = null;
    this.oscillator = null;
    this.hz = 0;
    this.log = [];  // {hz, start, end}: page times in ms, end null while sounding
  }

  // On the user's first key or click.
  unlock() {
    const Context = window.AudioContext ?? window.webkitAudioContext;
    if (!Context) return;
    if (!this.context) {
      this.context = new Context();
      this.gain = this.context.createGain();
      this.gain.gain.value = VOLUME;
      this.gain.connect(this.context.destination);
      if (this.hz) this.start(this.hz);
    }
    if (this.context.state === 'suspended') this.context.resume();
  }

  tone(hz) {
    if (hz === this.hz) return;
    const now = performance.now();
    if (this.hz) {
      this.log[this.log.length - 1].end = now;
      this.stop();
    }
    this.hz = hz;
    if (hz) {
      this.log.push({ hz, start: now, end: null });
      this.start(hz);
    }
  }

  start(hz) {
    if (!this.context) return;
    this.oscillator = this.context.createOscillator();
    this.oscillator.type = 'square';
    this.oscillator.frequency.value = hz;
    this.oscillator.connect(this.gain);
    this.oscillator.start();
    this.nodeStarted = performance.now();
  }

  stop() {
    if (!this.oscillator) return;
    this.oscillator.stop();
    this.oscillator.disconnect();
    this.oscillator = null;
  }

  // Whether an oscillator is sounding now.
  get sounding() { return this.oscillator !== null; }
}
