// The text screen's characters in the page as text, not only as the
// canvas's pixels: so that a screen reader, the browser's find and a test
// can read them. The whole screen is in `whole`, shown on request (the
// Text button); the rows that changed are said in `said`, a live region,
// once each time they change.
export class ScreenText {
  // `button`: the Text button, which the view has call showWhole.
  constructor(whole, said, button) {
    this.whole = whole;
    this.said = said;
    this.button = button;
    this.lines = [];
  }

  showWhole(on) {
    this.whole.hidden = !on;
    this.button.setAttribute('aria-pressed', String(on));
  }

  // The screen's lines now ("" in the graphics mode, which has no text).
  show(text) {
    const lines = text === '' ? [] : text.replace(/\n$/, '').split('\n');
    const changed = lines.filter((line, row) => line !== '' && line !== this.lines[row]);
    this.lines = lines;
    this.whole.textContent = text;
    if (changed.length) this.said.textContent = changed.join('\n');
  }

  clear() {
    this.lines = [];
    this.whole.textContent = '';
    this.said.textContent = '';
  }
}
