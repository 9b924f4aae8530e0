// The converter's console: its text as a terminal shows it (UTF-8 from the
// program, a carriage return back to the line's start), and the lines typed
// below it, given to the program's standard input as a terminal's line
// discipline gives them: each with its line end, echoed when sent.
export class ConsoleScreen {
  constructor(screen, line) {
    this.screen = screen;
    this.line = line;
    this.decoder = new TextDecoder('utf-8');
    this.text = '';
    this.pending = [];  // bytes typed and not yet read
    this.waiter = null;
    this.ended = false;
    line.addEventListener('keydown', (event) => {
      if (event.key !== 'Enter') return;
      event.preventDefault();
      this.send(line.value);
      line.value = '';
    });
  }

  reset() {
    this.text = '';
    this.pending = [];
    this.waiter = null;
    this.ended = false;
    this.screen.textContent = '';
  }

  // A byte the program writes.
  write(byte) {
    this.append(this.decoder.decode(new Uint8Array([byte]), { stream: true }));
  }

  append(text) {
    for (const ch of text) {
      if (ch === '\r') {
        this.text = this.text.slice(0, this.text.lastIndexOf('\n') + 1);
      } else {
        this.text += ch;
      }
    }
    this.screen.textContent = this.text;
    this.screen.scrollTop = this.screen.scrollHeight;
  }

  // A line typed: echoed, and given to the program.
  send(text) {
    this.append(`${text}\n`);
    for (const b of new TextEncoder().encode(`${text}\n`)) this.pending.push(b);
    const waiter = this.waiter;
    this.waiter = null;
    if (waiter) waiter();
  }

  end() {
    this.ended = true;
    const waiter = this.waiter;
    this.waiter = null;
    if (waiter) waiter();
  }

  // The program's side (Module.page.consoleInput).
  take() {
    if (this.pending.length) return this.pending.shift();
    return this.ended ? -1 : null;
  }
  wait(resume) { this.waiter = resume; }
}
