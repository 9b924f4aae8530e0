// The converter's console: its text as a terminal shows it (UTF-8 from the
// program; a carriage return goes back to the line's start, and what
// follows writes over it), and what is typed in the line below it, given to
// the program's standard input as a terminal gives it: a line, echoed, once
// Enter ends it, and Ctrl+D as the terminal's end of file (on an empty line
// the end of the input; after text, that text without a line end); or, when
// the program takes a single keystroke, the next key at once, whatever key
// it is, as the bytes a terminal sends for it (the program echoes it itself).

// xterm's bytes for keys without a character; the program reads each whole.
const CSI = '\x1b[';
const PLAIN_KEYS = { Enter: '\n', Tab: '\t', Backspace: '\x7f', Escape: '\x1b' };
// ESC [ and these; with a modifier m, `ESC [ 1 ; m X` and `ESC [ n ; m ~`.
const CSI_KEYS = {
  ArrowUp: 'A', ArrowDown: 'B', ArrowRight: 'C', ArrowLeft: 'D', Home: 'H', End: 'F',
  Insert: '2~', Delete: '3~', PageUp: '5~', PageDown: '6~', F5: '15~', F6: '17~', F7: '18~', F8: '19~',
  F9: '20~', F10: '21~', F11: '23~', F12: '24~',
};
// ESC O and these when unmodified, else as the CSI keys.
const SS3_KEYS = { F1: 'P', F2: 'Q', F3: 'R', F4: 'S' };
const BROWSER_KEEPS = new Set(['c', 'v']);  // with Ctrl: copy and paste

// xterm's modifier parameter: 1 + Shift + 2 Alt + 4 Ctrl.
const modifierOf = (event) => 1 + (event.shiftKey ? 1 : 0) + (event.altKey ? 2 : 0) + (event.ctrlKey ? 4 : 0);

// What the terminal sends for a key at a single-keystroke read, or null
// for a key the browser keeps (Meta's shortcuts, copy and paste, a dead key
// or an input method still composing: its character comes as input).
export function terminalBytes(event) {
  if (event.metaKey || event.isComposing) return null;
  const m = modifierOf(event);
  if (event.key === 'Tab' && event.shiftKey) return `${CSI}Z`;
  if (event.key in PLAIN_KEYS) return (event.altKey ? '\x1b' : '') + PLAIN_KEYS[event.key];
  if (event.key in SS3_KEYS && m === 1) return `\x1bO${SS3_KEYS[event.key]}`;
  const sequence = CSI_KEYS[event.key] || SS3_KEYS[event.key];
  if (sequence) {
    if (m === 1) return CSI + sequence;
    return sequence.endsWith('~') ? `${CSI}${sequence.slice(0, -1)};${m}~` : `${CSI}1;${m}${sequence}`;
  }
  if ([...event.key].length !== 1) return null;
  let text = event.key;
  // Ctrl with a letter or one of @[\]^_ is its control code, as a terminal has it.
  if (event.ctrlKey && !event.altKey) {
    if (BROWSER_KEEPS.has(text.toLowerCase())) return null;
    const c = text.toUpperCase().charCodeAt(0);
    if (c >= 0x40 && c <= 0x5f) text = String.fromCharCode(c - 0x40);
  }
  return (event.altKey && !event.ctrlKey ? '\x1b' : '') + text;
}

const END = -1;  // in the typed bytes: the end of the input (Ctrl+D on an empty line)

// Lines a screen reader is still given to read back; older ones go.
const LINES_SAID = 50;

export class ConsoleScreen {
  // `said`: a live region, which is given only what is new (the screen's
  // whole text changes with every byte).
  constructor(screen, line, said) {
    this.screen = screen;
    this.line = line;
    this.said = said;
    this.encoder = new TextEncoder();
    this.reset();
    line.addEventListener('keydown', (event) => this.keyDown(event));
    // A dead key's or an input method's character is input once its composition ends.
    line.addEventListener('input', (event) => { if (!event.isComposing) this.input(); });
    line.addEventListener('compositionend', () => this.input());
  }

  reset() {
    this.decoder = new TextDecoder('utf-8');
    this.done = '';  // the lines before the one the cursor is on
    this.row = '';   // that one
    this.column = 0;
    this.pending = [];  // bytes typed and not yet read, and END
    this.waiter = null;
    this.keystroke = false;  // the program waits for a single key
    this.screen.textContent = '';
    this.said.textContent = '';
    this.rowSaid = '';  // the unfinished row, as last said
  }

  // What the row holds that was not said yet.
  sayRow() {
    if (this.row === this.rowSaid) return;
    this.say(this.row.slice(this.row.startsWith(this.rowSaid) ? this.rowSaid.length : 0));
    this.rowSaid = this.row;
  }

  say(text) {
    const line = document.createElement('div');
    line.textContent = text;
    this.said.append(line);
    while (this.said.childElementCount > LINES_SAID) this.said.firstElementChild.remove();
  }

  keyDown(event) {
    if (this.keystroke && this.line.value === '') {
      const bytes = terminalBytes(event);
      if (bytes === null) return;
      event.preventDefault();
      this.give(bytes);
      return;
    }
    if (event.key === 'd' && event.ctrlKey && !event.altKey && !event.metaKey) {
      event.preventDefault();
      // The terminal's end of file: what the line holds goes without a line end.
      const text = this.line.value;
      this.line.value = '';
      if (text === '') return this.end();
      this.append(text);
      this.give(text);
      return;
    }
    if (event.key !== 'Enter' || event.isComposing) return;
    event.preventDefault();
    this.append(`${this.line.value}\n`);
    this.give(`${this.line.value}\n`);
    this.line.value = '';
  }

  // A character that came as input, not as a key (a dead key's, an input
  // method's, a phone keyboard's): at a single-keystroke read it is the key.
  input() {
    if (!this.keystroke || this.line.value === '') return;
    const text = this.line.value;
    this.line.value = '';
    this.give(text);
  }

  // A byte the program writes.
  write(byte) {
    this.append(this.decoder.decode(new Uint8Array([byte]), { stream: true }));
  }

  append(text) {
    for (const ch of text) {
      if (ch === '\n') {
        this.sayRow();
        this.rowSaid = '';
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
    this.wake();
  }

  end() {
    this.pending.push(END);
    this.wake();
  }

  wake() {
    this.keystroke = false;
    const waiter = this.waiter;
    this.waiter = null;
    if (waiter) waiter();
  }

  // The program's side (Module.page.consoleInput, platform/web/console_input.js):
  // the next byte, or null when none waits before the end; whether anything
  // waits (a byte or the end); the end, taken once when it is next; a wait
  // for more (`keystroke`: for a single key).
  take() { return this.pending.length && this.pending[0] !== END ? this.pending.shift() : null; }
  ready() { return this.pending.length > 0; }
  takeEnd() {
    if (this.pending[0] !== END) return false;
    this.pending.shift();
    return true;
  }
  wait(resume, keystroke) {
    this.waiter = resume;
    this.keystroke = keystroke;
    // The question the program waits on is said now, not once its line ends.
    this.sayRow();
  }
}
