// The controls of a PC's view, the same on the site's page and on the page
// of a user's own program: downloads, the snapshot, fullscreen, the bar's
// tool buttons, the screen's keys, the on-screen keys and the typing line.
import { reason } from './folder_list.js';

// The status line keeps one place, one line high, so that what it says never
// moves the buttons beside it (style.css): a line longer than its place ends
// in "…" and is whole in its tooltip.
export function showStatus(line, text) {
  line.textContent = text;
  line.title = text;
}

export function download(name, blob) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = name;
  a.click();
  setTimeout(() => URL.revokeObjectURL(a.href), 10000);
}

// The program's snapshot of what the monitor shows, as PrintScreen in the
// window: NAME.png, and NAME.txt in text mode. The encoder is loaded with
// the first screenshot, not with the page.
export async function saveSnapshot(status, name, indices, width, height, palette, text) {
  const { palettizedPng } = await import('./screenshot.js');
  download(`${name}.png`, palettizedPng(indices, width, height, palette));
  if (text) download(`${name}.txt`, new Blob([text], { type: 'text/plain;charset=utf-8' }));
  status(`saved ${name}.png${text ? ` and ${name}.txt` : ''}`);
}

// A browser may refuse (Firefox after a download, a phone's for anything
// but a video): the status line says so. `screen` is the element to show
// fullscreen, if there is one.
export async function toggleFullscreen(screen, status) {
  try {
    if (document.fullscreenElement) await document.exitFullscreen();
    else if (!screen) return;
    else if (screen.requestFullscreen) await screen.requestFullscreen();
    else status('This browser shows nothing but videos fullscreen');
  } catch (error) {
    status(`Fullscreen was refused: ${reason(error)}`);
  }
}

// A button clicked with the mouse gives the keyboard back to the PC (`focus`);
// one pressed from the keyboard keeps the focus, as Tab left it.
export function toolButton(button, action, focus) {
  button.addEventListener('click', (event) => {
    action();
    if (event.detail > 0) focus();
  });
}

// The PC has the keyboard while its screen has focus, all but Tab, which
// moves on to the page's controls, and Cmd/Meta, which is the system's.
// The page's own keys, as the window has them (the program's key table says
// which), are the `commands` by the names it gives them.
export function pcKeyDown(event, run, commands) {
  if (event.key === 'Tab' || event.metaKey) return;
  const command = run && run.windowCommand(event);
  if (command) {
    event.preventDefault();
    if (!event.repeat) commands[command]();
    return;
  }
  // A key typed as the view opens waits in the PC's keyboard until the program goes on.
  if (run && run.running && run.keyDown(event)) event.preventDefault();
}

// The on-screen keys under `container`, each typed with `type`; a tap leaves
// the focus where it was, so typed keys still go where they went. Enter and
// Esc end what the typing line was typing (`clearLine`), as its own do.
export function onScreenKeys(container, type, clearLine) {
  for (const key of /** @type {NodeListOf<HTMLElement>} */ (container.querySelectorAll('.keys [data-key]'))) {
    key.addEventListener('pointerdown', (event) => event.preventDefault());
    key.addEventListener('mousedown', (event) => event.preventDefault());
    key.addEventListener('click', () => {
      type(key.dataset.key);
      if (key.dataset.key === '{Enter}' || key.dataset.key === '{Esc}') clearLine();
    });
  }
}

// A text field whose characters are typed for the user: the phone's own
// keyboard for names. What was added to it is typed, what was taken away
// is a Backspace for each of those the PC took (typed_keys.js); Enter and
// Esc are typed and empty it. `typed` is the view's TypedKeys, `type` types
// a key script, `unlock` lets the speaker sound. Returns what empties it.
export function typingLine(line, typed, type, unlock) {
  let entries = [];  // the line's characters as typed: {ch, taken}
  const clear = () => {
    line.value = '';
    entries = [];
  };
  line.addEventListener('input', () => {
    const now = [...line.value];
    let same = 0;
    while (same < entries.length && same < now.length && entries[same].ch === now[same]) same++;
    if (entries.length > same) typed.erase(entries.slice(same));
    entries = entries.slice(0, same);
    unlock();
    for (const ch of now.slice(same)) {
      const entry = { ch };
      entries.push(entry);
      typed.char(entry);
    }
  });
  line.addEventListener('keydown', (event) => {
    const named = { Enter: '{Enter}', Escape: '{Esc}' }[event.key];
    if (named || (event.key === 'Backspace' && line.value === '')) {
      event.preventDefault();
      type(named || '{Backspace}');
      if (named) clear();
    }
  });
  return clear;
}
