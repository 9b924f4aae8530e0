// The two browsers the page is tested in, headless, each with a profile and
// a downloads folder of its own: Debian's Chromium through the DevTools
// protocol, Debian's Firefox ESR through WebDriver BiDi, both by puppeteer-core.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { puppeteer } from './packages.mjs';

// A window the size the page is laid out for on a laptop; tests set their own.
export const VIEWPORT = { width: 1280, height: 900 };

const LAUNCH = {
  chromium: (downloads, profile) => ({
    browser: 'chrome',
    protocol: 'cdp',
    userDataDir: profile,
    args: ['--disable-gpu', '--disable-quic', '--autoplay-policy=no-user-gesture-required',
      ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
    downloadBehavior: { policy: 'allow', downloadPath: downloads },
  }),
  firefox: (downloads, profile) => ({
    browser: 'firefox',
    protocol: 'webDriverBiDi',
    userDataDir: profile,
    extraPrefsFirefox: {
      // Downloads straight into the folder, without asking.
      'browser.download.dir': downloads,
      'browser.download.folderList': 2,
      'browser.download.useDownloadDir': true,
      'browser.download.always_ask_before_handling_new_types': false,
      // The speaker sounds without a click first, as in Chromium above.
      'media.autoplay.default': 0,
      'media.autoplay.blocking_policy': 0,
      // The folder's storage kept without a prompt nobody answers.
      'dom.storageManager.prompt.testing': true,
      'dom.storageManager.prompt.testing.allow': true,
    },
  }),
};

export const BROWSER = process.env.WEB_BROWSER ?? 'chromium';
if (!LAUNCH[BROWSER]) throw new Error(`WEB_BROWSER is ${BROWSER}: one of ${Object.keys(LAUNCH).join(', ')}`);

/** `name` (chromium or firefox, WEB_BROWSER's) at `executablePath` (WEB_BROWSER_PATH's). */
export async function launch(name = BROWSER, executablePath = process.env.WEB_BROWSER_PATH) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `dots-${name}-`));
  const downloads = path.join(profile, 'downloads');
  fs.mkdirSync(downloads);
  if (!executablePath) throw new Error('WEB_BROWSER_PATH is not set: run the browser tests through ctest or build/tests/web/run');
  // Under load a browser takes its time to start: the launch waits for it, not a fixed while.
  const browser = await puppeteer.launch({
    ...LAUNCH[name](downloads, path.join(profile, 'profile')),
    executablePath, headless: true, defaultViewport: VIEWPORT, timeout: 120_000, protocolTimeout: 120_000,
  });
  return {
    browser, downloads, name,
    async close() {
      await browser.close().catch(() => {});
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}
