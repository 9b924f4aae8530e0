// Each view keeps its own program: the editor as it was after a look at the
// viewer, the folder the same for both, Start again on the same object;
// keys go to the PC only from its screen; on-screen keys type as keys do.
import assert from 'node:assert/strict';
import { nativeRun } from './native.mjs';
import { webTest } from './web_test.mjs';

const BUILD = ' c6666666666c8888888888';  // three dots
// Whether leaving the page now would ask first.
const asksBeforeLeaving = (web) => web.js(() => {
  const event = new Event('beforeunload', { cancelable: true });
  window.dispatchEvent(event);
  return event.defaultPrevented;
});

webTest('the editor is as it was after the viewer, and each sees what the other has saved', async (web) => {
  await web.open('editor');
  assert.equal(await asksBeforeLeaving(web), false, 'the start object loses nothing');
  // In two, each taken before the next: the PC keeps 15 keys.
  const [first, second] = [BUILD.slice(0, 12), BUILD.slice(12)];
  await web.keys(first);
  await web.waitForPicture(nativeRun('talmorix', `${first}{snap half}`).snap('half'), { what: 'one dot moved' });
  await web.keys(second);
  const built = nativeRun('talmorix', `${BUILD}{snap built}`).snap('built');
  await web.waitForPicture(built, { what: 'three dots' });
  assert.equal(await asksBeforeLeaving(web), true, 'three dots not saved');

  await web.click('nav button[data-view="viewer"]');
  await web.waitFor("window.dots.state.view === 'viewer'");
  assert.ok(!(await web.canvas()).rgb.equals(built.rgb), "the viewer's screen shows no other program's picture");
  await web.showObject('cube.dot');
  await web.waitFor('window.dots.state.paintedAt > 6000', { what: 'the cube turning' });
  await web.click('nav button[data-view="editor"]');
  await web.waitForPicture(built, { what: 'the three dots kept' });
  // Its canvas kept the picture while hidden: the program goes on once it has the folder's names.
  await web.waitFor('window.dots.state.running', { what: 'the editor going on' });

  // Saved while the viewer waits, with its own copy of the folder from before.
  await web.keys('Sthree.dot{Enter} ');
  await web.waitFor('!window.dots.state.unsaved', { what: 'the object saved' });
  assert.equal(await asksBeforeLeaving(web), false, 'saved: nothing to lose');
  await web.click('nav button[data-view="viewer"]');
  await web.showObject('three.dot');
  await web.waitFor("window.dots.state.program === 'kuglario' && window.dots.state.paintedAt > 6000",
    { what: 'three balls turning' });
  // The viewer's screenshot is of its own picture, told on its own status line.
  await web.click('#viewer-screenshot');
  await web.waitFor("document.getElementById('viewer-status').textContent.startsWith('saved kuglario-')",
    { what: "the viewer's screenshot" });
  assert.equal(await web.text('editor-status'), '', "the editor's status line is its own");
  await web.click('nav button[data-view="editor"]');
  await web.keys('Sfour.dot{Enter} ');
  await web.waitForListed('four.dot');
  await web.click('nav button[data-view="viewer"]');
  await web.waitFor("['three.dot', 'four.dot'].every((f) => [...document.getElementById('viewer-object').options].some((o) => o.value === f))",
    { what: 'both saves offered to the viewer' });
  const listed = await web.listed();
  assert.ok(listed.includes('three.dot') && listed.includes('four.dot'), `listed: ${listed}`);
  // Changed by the page while the editor waits hidden: its copy is the folder's again when shown.
  await web.upload('up.dot', Buffer.from([1, 0, 10, 0, 20, 0, 30, 0]));
  await web.js(() => window.dots.folder.remove('three.dot'));
  await web.click('nav button[data-view="editor"]');
  await web.waitFor('window.dots.state.running', { what: 'the editor going on' });
  const copy = await web.js(() => window.dots.views.editor.run.module.FS.readdir('/dos'));
  assert.ok(copy.includes('up.dot') && copy.includes('four.dot') && !copy.includes('three.dot'), `the editor's copy: ${copy}`);
});

webTest('Start again shows the same object again, without the closing line', async (web) => {
  await web.open('viewer');
  await web.showObject('cube.dot');
  await web.waitFor('window.dots.state.paintedAt > 6000', { what: 'the cube turning' });
  await web.keys('x');
  await web.waitFor('window.dots.state.exitStatus === 0', { what: 'the viewer to end' });
  // Taken while the viewer has ended: still there after a look at the editor.
  await web.upload('up.dot', Buffer.from([1, 0, 10, 0, 20, 0, 30, 0]));
  await web.waitFor("document.getElementById('viewer-status').textContent === 'up.dot is in the folder'",
    { what: "the upload on the shown view's status line" });
  await web.click('nav button[data-view="editor"]');
  await web.waitFor('window.dots.state.running', { what: 'the editor' });
  await web.click('nav button[data-view="viewer"]');
  await web.click('nav button[data-view="editor"]');
  await web.open('viewer');  // the folder as the storage has it
  await web.waitForListed('up.dot');
  await web.showObject('cube.dot');
  await web.waitFor('window.dots.state.paintedAt > 6000', { what: 'the cube turning' });
  await web.keys('x');
  await web.waitFor('window.dots.state.exitStatus === 0', { what: 'the viewer to end' });
  await web.click('#viewer-restart');
  await web.waitFor('window.dots.state.running && window.dots.state.paintedAt > 6000', { what: 'the cube turning again' });
  const paints = await web.state('paints');
  await web.waitFor(`window.dots.state.paints > ${paints + 10}`, { what: 'the balls moving' });
  assert.equal(await web.text('viewer-terminal'), '');
  assert.equal(await web.js(() => document.getElementById('viewer-restart').hidden), true);
});

webTest('on-screen keys and the typing line type what the keyboard types', async (web) => {
  await web.viewport(390, 844);
  await web.open('editor');
  const keys = ['{Enter}', 'c', '6', '6', 'c', '8', '+', 'x', 'X', 'r'];
  for (const key of keys) await web.click(`#editor [data-key="${key}"]`);
  await web.waitForPicture(nativeRun('talmorix', `${keys.join('')}{snap tapped}`).snap('tapped'),
    { what: 'the keys tapped' });
  assert.equal(await web.js(() => document.activeElement.id), 'editor-screen', 'a tap leaves the focus on the screen');
  // A name typed with the system's keyboard, a slip taken back.
  await web.click('#editor [data-key="S"]');
  await web.page.type('#editor .type-line', 'tapx');
  await web.page.keyboard.press('Backspace');
  await web.page.type('#editor .type-line', '.dot');
  await web.page.keyboard.press('Enter');
  await web.waitForListed('tap.dot');
  assert.deepEqual([...await web.download('tap.dot')].slice(0, 2), [3, 0], 'three dots saved');
});

webTest('the PC takes keys only from its screen; Tab leaves it, Meta is the system\'s', async (web) => {
  await web.open('editor');
  await web.keys(' ');
  await web.waitFor('window.dots.state.picture.width === 320', { what: 'the graphics screen' });
  // A key the program takes shows in its panel (Total Dots).
  // A change is looked for a while (a busy machine is slow to show it); none, for half a second.
  const changes = async (action, expected) => {
    // The last key's pictures all shown first: no new paint for three looks in a row.
    for (let last = -1, same = 0; same < 3; await new Promise((resolve) => setTimeout(resolve, 100))) {
      const paints = await web.state('paints');
      same = paints === last ? same + 1 : 0;
      last = paints;
    }
    const before = await web.canvas();
    await action();
    const deadline = Date.now() + (expected ? 10_000 : 500);
    while (Date.now() < deadline) {
      if (!before.rgb.equals((await web.canvas()).rgb)) return true;
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    return false;
  };
  const focus = (selector) => web.js((s) => document.querySelector(s).focus(), selector);
  const focused = () => web.js(() => document.activeElement.id);
  // [focused element, key script, the PC takes it]
  const rows = [
    ['#editor-screen', 'c', true],
    ['#editor-screen', '{Meta}c', false],
    ['#editor-screen', '{Tab}', false],
    ['#editor-show-keys', 'c', false],
    ['#editor-show-keys', '{Enter}', false],
    ['#editor-show-keys', ' ', false],
  ];
  for (const [selector, script, taken] of rows) {
    await focus(selector);
    const pressedBefore = await web.js(() => document.getElementById('editor-show-keys').getAttribute('aria-pressed'));
    assert.equal(await changes(() => (script.startsWith('{Meta}') ? web.chord(script) : web.keys(script)), taken), taken,
      `${script} with ${selector} focused`);
    const pressed = await web.js(() => document.getElementById('editor-show-keys').getAttribute('aria-pressed'));
    if (selector === '#editor-show-keys' && script !== 'c') assert.notEqual(pressed, pressedBefore, `${script} presses the button`);
  }
  await focus('#editor-screen');
  await web.keys('{Tab}');
  assert.notEqual(await focused(), 'editor-screen', 'Tab leaves the screen');
  // The browser's own keys, from a button: none is kept from the browser.
  await focus('#editor-screen');
  await focus('nav button[data-view="viewer"]');
  for (const [key, code, ctrl, shift] of [['F5', 'F5', false, false], ['r', 'KeyR', true, false], ['l', 'KeyL', true, false],
    ['f', 'KeyF', true, false], ['p', 'KeyP', true, false], ['I', 'KeyI', true, true]]) {
    const prevented = await web.js((key, code, ctrlKey, shiftKey) => {
      const event = new KeyboardEvent('keydown', { key, code, ctrlKey, shiftKey, bubbles: true, cancelable: true });
      document.activeElement.dispatchEvent(event);
      return event.defaultPrevented;
    }, key, code, ctrl, shift);
    assert.equal(prevented, false, `${ctrl ? 'Ctrl+' : ''}${shift ? 'Shift+' : ''}${key} reaches the browser`);
  }
});

// Keys as a layout and a system give them, straight to the screen: what the
// PC makes of each shows in the file name the editor saves, or in its going on.
webTest('AltGr and Option type the layout\'s character; Ctrl+PgDn is its own code, not PgDn', async (web) => {
  // Option types characters on a Mac only: the page asks the platform once, as it loads.
  await web.page.evaluateOnNewDocument(() => Object.defineProperty(navigator, 'platform', { get: () => 'MacIntel' }));
  await web.open('editor');
  await web.keys(' ');
  await web.waitFor('window.dots.state.picture.width === 320', { what: 'the graphics screen' });
  const press = (rows) => web.js((rows) => {
    const screen = document.getElementById('editor-screen');
    screen.focus();
    for (const [key, code, modifiers] of rows) {
      screen.dispatchEvent(new KeyboardEvent('keydown', { key, code, bubbles: true, cancelable: true, ...modifiers }));
      screen.dispatchEvent(new KeyboardEvent('keyup', { key, code, bubbles: true, ...modifiers }));
    }
  }, rows);
  // Ctrl+PgDn is 0 and 0x76: no command of the editor's, where PgDn's 0x51 is Q, quit.
  await press([['PageDown', 'PageDown', { ctrlKey: true }]]);
  await press([['S', 'KeyS', { shiftKey: true }]]);
  await web.waitFor('window.dots.state.picture.width === 720', { what: 'the save screen' });
  assert.equal(await web.state('running'), true, 'Ctrl+PgDn does not quit');
  await press([
    ['a', 'KeyA', {}],
    ['@', 'KeyQ', { ctrlKey: true, altKey: true }],                       // Windows: AltGr is Ctrl+Alt
    ['[', 'Digit8', { altKey: true, modifierAltGraph: true }],             // Linux: AltGraph
    ['@', 'KeyL', { altKey: true }],                                      // macOS: Option
    ['c', 'KeyC', { metaKey: true }],                                     // Cmd: the system's
    ['.', 'Period', {}], ['d', 'KeyD', {}], ['o', 'KeyO', {}], ['t', 'KeyT', {}], ['Enter', 'Enter', {}],
  ]);
  await web.waitForListed('a@[@.dot');
});
