// The page of a program of the library's (dosvga_add_page, the examples'
// pages in the site's programs/): its first picture is the native
// snapshot, the keyboard and the on-screen keys are its keys, and the
// folder is its own.
import assert from 'node:assert/strict';
import path from 'node:path';
import { nativeRun } from './native.mjs';
import { serve } from './site.mjs';
import { SITE_DIR, webTest } from './web_test.mjs';

async function openProgram(web, name) {
  await web.page.goto('about:blank');
  await web.page.goto(`${web.site.url}programs/${name}/`);
  await web.waitFor('window.dots && window.dots.state.running', { what: `${name}'s page running` });
}

webTest("the least program's page shows its native picture and ends at its key", async (web) => {
  await openProgram(web, 'least');
  await web.waitForPicture(nativeRun('least', '{snap pixel}x').snap('pixel'), { what: "the least program's pixel" });
  await web.keys('x');
  await web.waitFor('window.dots.state.exitStatus === 0', { what: 'the least program ending' });
  assert.equal(await web.js(() => document.getElementById('restart').hidden), false);
});

webTest("the sprite's page takes its on-screen key, and the folder is there", async (web) => {
  await openProgram(web, 'sprite');
  await web.upload('mine.txt', Buffer.from('kept\n'));
  await web.click('#show-keys');
  await web.click('.keys [data-key="x"]');
  await web.waitFor('window.dots.state.exitStatus === 0', { what: 'the sprite demo ending at its on-screen key' });
});

webTest("a project of one's own's page (make page PROJECT=DIR) shows its native picture and ends at its key", async (web) => {
  // The web build's pages/, beside its site, as a user serves their page's folder.
  const pages = await serve(path.join(path.dirname(SITE_DIR), 'pages'));
  web.localServers.push(pages.url);
  try {
    await web.page.goto(`${pages.url}own_program/`);
    await web.waitFor('window.dots && window.dots.state.running', { what: "own_program's page running" });
    await web.waitForPicture(nativeRun('own_program', '{snap first}q').snap('first'), { what: "own_program's picture" });
    await web.click('#show-keys');
    await web.click('.keys [data-key="q"]');
    await web.waitFor('window.dots.state.exitStatus === 0', { what: 'own_program ending at its on-screen key' });
  } finally {
    await pages.close();
  }
});

webTest("a program of one's own starts once its folder's names are in: it may look at them any way", async (web) => {
  await openProgram(web, 'least');
  // The folder's names cannot be read meanwhile.
  const store = await web.holdStore();
  try {
    await web.page.goto(`${web.site.url}programs/least/`);
    // A program that had started would show its pixel at once; this one waits.
    await assert.rejects(web.waitFor('window.dots && window.dots.state.firstPictureMs', { timeout: 2000, what: 'a picture' }),
      /a picture/, 'the program started before its folder was filled');
    await store.letGo();
    await web.waitForPicture(nativeRun('least', '{snap pixel}x').snap('pixel'), { what: "the least program's pixel" });
  } finally {
    await store.close();
  }
});
