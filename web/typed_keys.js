// Keys the page types for the user (its on-screen keys, the typing line)
// go into the PC at the pace the program takes them: one at a time, and
// when its 15-key buffer is full the rest wait, so a paste of 51
// characters arrives whole. The typing line's characters the PC cannot
// type (€, a curly apostrophe) are left out, and counted neither as typed
// nor when a Backspace takes one away.
const RETRY_MS = 20;  // a key's time at the fastest the programs take them

const escape = (ch) => (ch === '{' || ch === '}' ? ch + ch : ch);

export class TypedKeys {
  // `type(keys)`: the run's type() (pc.js): 1 typed, 0 not a key, -1 the buffer full.
  constructor(type) {
    this.typeNow = type;
    this.queue = [];  // {keys} or {char: entry} or {erase: [entries]}, in order
    this.timer = null;
  }

  // A key script's keys, after those that wait.
  keys(keys) {
    this.queue.push({ keys });
    this.pump();
  }

  // A character of the typing line: `entry` ({ch}) learns whether the PC took it.
  char(entry) {
    this.queue.push({ char: entry });
    this.pump();
  }

  // The typing line lost `entries`: a Backspace for each the PC took.
  erase(entries) {
    this.queue.push({ erase: entries });
    this.pump();
  }

  // A new run: nothing typed for the old one goes to it.
  clear() {
    this.queue = [];
    clearTimeout(this.timer);
    this.timer = null;
  }

  pump() {
    this.timer = null;
    while (this.queue.length) {
      const item = this.queue[0];
      if (item.erase) {
        const taken = item.erase.filter((entry) => entry.taken).length;
        this.queue.splice(0, 1, ...Array.from({ length: taken }, () => ({ keys: '{Backspace}' })));
        continue;
      }
      const result = this.typeNow(item.char ? escape(item.char.ch) : item.keys);
      if (result < 0) {
        this.timer = setTimeout(() => this.pump(), RETRY_MS);
        return;
      }
      if (item.char) item.char.taken = result > 0;
      this.queue.shift();
    }
  }
}
