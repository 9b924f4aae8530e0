// The converter's console: its text as a terminal shows it (UTF-8 from the
// program; a carriage return goes back to the line's start, and what
// follows writes over it), and what is typed
// in the line below it, given to the program's standard input as a
// terminal gives it: a line, echoed, once Enter ends it; or, when the
// program takes a single keystroke, the next key at once (the program
// echoes that one itself).
export class ConsoleScreen {
  constructor(screen, line) {
    this.screen = screen;
    this.line = line;
    this.encoder = new TextEncoder();
    this.reset();
    line.addEventListener('keydown', (event) => this.keyDown(event));
  }

  reset() {
    this.decoder = new TextDecoder('utf-8');
    this.done = '';  // the lines before the one the cursor is on
    this.row = '';   // that one
    this.column = 0;
    this.pending = [];  // bytes typed and not yet read
    this.waiter = null;
    this.keystroke = false;  // the program waits for a single key
    this.ended = false;  // the input has ended (a terminal's end of file)
    this.screen.textContent = '';
  }

  keyDown(event) {
    if (this.keystroke && this.line.value === '' && (event.key === 'Enter' || [...event.key].length === 1)) {
      event.preventDefault();
      this.give(event.key === 'Enter' ? '\n' : event.key);
      return;
    }
    if (event.key !== 'Enter') return;
    event.preventDefault();
    this.append(`${this.line.value}\n`);
    this.give(`${this.line.value}\n`);
    this.line.value = '';
  }

  // A byte the program writes.
  write(byte) {
    this.append(this.decoder.decode(new Uint8Array([byte]), { stream: true }));
  }

  append(text) {
    for (const ch of text) {
      if (ch === '\n') {
        this.done += `${this.row}\n`;
        this.row = '';
        this.column = 0;
      } else if (ch === '\r') {
        this.column = 0;
      } else {
        const chars = [...this.row];
        chars[this.column++] = ch;
        this.row = chars.join('');
      }
    }
    this.screen.textContent = this.done + this.row;
    this.screen.scrollTop = this.screen.scrollHeight;
  }

  give(text) {
    for (const b of this.encoder.encode(text)) this.pending.push(b);
    this.keystroke = false;
    const waiter = this.waiter;
    this.waiter = null;
    if (waiter) waiter();
  }

  // The program's side (Module.page.consoleInput): the next byte or null,
  // whether one waits, and a wait for more (`keystroke`: for a single key).
  take() { return this.pending.length ? this.pending.shift() : null; }
  ready() { return this.pending.length > 0; }
  wait(resume, keystroke) {
    this.waiter = resume;
    this.keystroke = keystroke;
  }
}
