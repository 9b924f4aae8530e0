// What a browser lacks or refuses leaves the page working: without Web
// Audio the keys still reach the PC; a refused fullscreen request is a line
// in the status, not an uncaught error.
import assert from 'node:assert/strict';
import { nativeRun } from './native.mjs';
import { webTest } from './web_test.mjs';

webTest('without Web Audio the keys still work', async (web) => {
  await web.beforePageScripts(() => {
    delete window.AudioContext;
    delete window.webkitAudioContext;
  });
  await web.open('editor');
  assert.equal(await web.js(() => typeof AudioContext), 'undefined');
  await web.keys(' c6666c');
  await web.waitForPicture(nativeRun('talmorix', ' c6666c{snap end}').snap('end'), { what: 'two dots made' });
});

// As the browsers refuse: Firefox's promise rejects (after a download, with
// no user's gesture), an iPhone's Safari has no such call on the element.
const REFUSALS = {
  'rejects': () => {
    Element.prototype.requestFullscreen = () => Promise.reject(new TypeError('Fullscreen request denied'));
  },
  'is missing': () => { delete Element.prototype.requestFullscreen; },
};

for (const [how, refusal] of Object.entries(REFUSALS)) {
  webTest(`a fullscreen request that ${how} is a status line`, async (web) => {
    await web.beforePageScripts(refusal);
    await web.open('editor');
    await web.click('#fullscreen');
    await web.waitFor("document.getElementById('status').textContent.includes('fullscreen')", { what: 'the status to say so' });
    assert.equal(await web.js(() => document.fullscreenElement), null);
    await web.keys(' ');  // the PC still takes keys
    await web.waitForPicture(nativeRun('talmorix', ' {snap end}').snap('end'), { what: 'the start screen' });
  });
}
