// make docs: the page in headless Chromium, the viewer turning the example
// torus, as a 1280x800 screenshot. Through the browser tests' client and
// local server (tests/web), which the dev build installs.
// Usage: node page_picture.mjs SITE_DIR OUT.png
import { launch } from '../tests/web/browsers.mjs';
import { serve } from '../tests/web/site.mjs';

const [siteDir, out] = process.argv.slice(2);
const site = await serve(siteDir);
const browser = await launch();
try {
  const page = await browser.browser.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  await page.goto(`${site.url}#viewer`);
  const offered = "[...document.getElementById('viewer-object').options].some((o) => o.value === 'examples/torus.dot')";
  await page.waitForFunction(`window.dots && window.dots.state.view && ${offered}`, { timeout: 60_000 });
  await page.evaluate(() => { document.getElementById('viewer-object').value = 'examples/torus.dot'; });
  await page.click('#viewer-choice button');
  // Past the title's fades, with the balls turning.
  await page.waitForFunction('window.dots.state.paintedAt >= 7000', { timeout: 60_000, polling: 50 });
  await page.screenshot({ path: out });
} finally {
  await browser.close();
  await site.close();
}
