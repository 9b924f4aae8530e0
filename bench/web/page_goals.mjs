// The page's goals, measured in headless Chromium and Firefox ESR against
// the built site: opening the page to the editor's first picture (and, in
// fresh browsers, that against the fetch and compile of the editor's wasm
// alone), a view switch back to the editor, each program's download
// (gzipped, as a server sends it), the main thread's
// work while the viewer animates, while it is recorded (and the
// recording's Stop) and while the editor is idle.
// One JSON object a line to WINDOW_BENCH_JSON (the form of `make bench`'s
// script benchmarks), each name led by its browser, and the same on
// standard output.
//
//   page_goals.mjs SITE_DIR   (with the environment of build/bin/bench_web:
//   WEB_BROWSERS="chromium=PATH firefox=PATH", WEB_TEST_PACKAGES)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launch } from '../../tests/web/browsers.mjs';
import { serve } from '../../tests/web/site.mjs';
import { mainThreadsMs } from './main_thread.mjs';

const OPENINGS = 5;
const FRESH_OPENINGS = 3;  // each in a browser of its own, with nothing cached
const SWITCHES = 5;
const MEASURE_MS = 5000;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const rounded = (values) => values.map((t) => Math.round(t * 10) / 10);

async function waitFor(page, expression, timeout = 60_000) {
  return (await page.waitForFunction(expression, { timeout, polling: 50 })).jsonValue();
}

// Over `ms`: the page's main thread's CPU time as a share of it (the page
// process that ran the most: the browser's other tabs and spare processes
// run beside it, which `all` adds), the canvas paints a second, and in
// Chromium its own count of the main thread's task time (DevTools'
// TaskDuration) as a share, for comparison.
async function busyShare(page, pid, cdp, ms) {
  const taskS = async () => {
    if (!cdp) return 0;
    const { metrics } = await cdp.send('Performance.getMetrics');
    return metrics.find((m) => m.name === 'TaskDuration').value;
  };
  const sample = async () => [mainThreadsMs(pid), performance.now(), await page.evaluate('window.dots.state.paints'), await taskS()];
  const [busy0, t0, paints0, task0] = await sample();
  await sleep(ms);
  const [busy1, t1, paints1, task1] = await sample();
  if (busy0.size === 0) throw new Error('no page process of the browser found in /proc');
  const wall = t1 - t0;
  const ran = [...busy1].map(([process, ms1]) => ms1 - (busy0.get(process) ?? 0));
  const figures = { all_percent: ran.reduce((sum, t) => sum + t, 0) / wall * 100 };
  if (cdp) figures.task_percent = (task1 - task0) * 1000 / wall * 100;
  return [Math.max(...ran) / wall, (paints1 - paints0) / (wall / 1000), figures];
}

// From a click on the view's button to the frame that shows its program's
// picture: the view's state says so and the canvas on show is not black.
const SWITCH_TO = (view, program) => new Promise((resolve) => {
  const start = performance.now();
  document.querySelector(`nav [data-view=${view}]`).click();
  const shown = () => {
    const state = window.dots.state;
    if (state.view !== view || state.program !== program || !state.running) return false;
    const onShow = [...document.querySelectorAll('canvas')].find((c) => c.offsetParent !== null && c.width > 0);
    // The view's picture at the PC's size where the page names it, else the canvas on show.
    const canvas = state.picture ?? onShow;
    if (!onShow || !canvas) return false;
    const d = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    for (let i = 0; i < d.length; i += 4) if (d[i] || d[i + 1] || d[i + 2]) return true;
    return false;
  };
  const check = () => (shown() ? resolve(performance.now() - start) : requestAnimationFrame(check));
  check();
});

async function openView(page, site, view) {
  await page.goto('about:blank');
  await page.goto(`${site.url}#${view}`);
  await waitFor(page, `window.dots && window.dots.state.${view === 'viewer' ? 'view' : 'running'}`);
}

async function showTorus(page) {
  // The folder's own copy of the example where it has one, else the site's.
  await waitFor(page, "[...document.getElementById('viewer-object').options].some((o) => /(^|\\/)torus\\.dot$/.test(o.value))");
  await page.evaluate(() => {
    const select = /** @type {HTMLSelectElement} */ (document.getElementById('viewer-object'));
    select.value = [...select.options].find((o) => /(^|\/)torus\.dot$/.test(o.value)).value;
  });
  await page.click('#viewer-choice button');
}

// In a browser just started, nothing cached: the page from navigation to
// its first picture, and (in another such browser) the fetch and compile of
// the editor's wasm from the same server, which no page can do faster.
async function freshOpening(name, executablePath, site) {
  const times = async (what) => {
    const browser = await launch(name, executablePath);
    try {
      const page = await browser.browser.newPage();
      return await what(page);
    } finally {
      await browser.close();
    }
  };
  const picture = [], compile = [];
  for (let i = 0; i < FRESH_OPENINGS; i++) {
    picture.push(await times(async (page) => {
      await page.goto(`${site.url}#editor`);
      return waitFor(page, 'window.dots.state.firstPictureMs');
    }));
    compile.push(await times(async (page) => {
      await page.goto(`${site.url}style.css`);  // a page of the site's origin that loads nothing
      return page.evaluate(async () => {
        const start = performance.now();
        await WebAssembly.compileStreaming(fetch('talmorix.wasm'));
        return performance.now() - start;
      });
    }));
  }
  return { ratio: median(picture) / median(compile), picture_ms: median(picture), compile_ms: median(compile),
    all_picture_ms: rounded(picture), all_compile_ms: rounded(compile) };
}

async function measure(name, executablePath, site) {
  const results = [];
  const add = (what, figures) => results.push({ name: `${name} ${what}`, ...figures });
  add('fresh open to banner', await freshOpening(name, executablePath, site));
  const browser = await launch(name, executablePath);
  const pid = browser.browser.process().pid;
  try {
    const page = await browser.browser.newPage();
    const cdp = name === 'chromium' ? await page.createCDPSession() : null;
    await cdp?.send('Performance.enable');
    const openings = [];
    for (let i = 0; i < OPENINGS; i++) {
      await openView(page, site, 'editor');
      openings.push(await waitFor(page, 'window.dots.state.firstPictureMs'));
    }
    add('open to banner', { s: median(openings) / 1000, all_ms: rounded(openings) });

    await page.keyboard.press(' ');  // the banner's key: the editor's screen, nothing turning
    await sleep(1000);
    let [busy, paints, tasks] = await busyShare(page, pid, cdp, MEASURE_MS);
    add('editor idle', { paints_per_s: paints, busy_percent: busy * 100, ...tasks });

    // Away to the viewer and back to the editor started above.
    const switches = [];
    for (let i = 0; i < SWITCHES; i++) {
      await page.click("nav [data-view='viewer']");
      await waitFor(page, "window.dots.state.view === 'viewer'");
      switches.push(await page.evaluate(SWITCH_TO, 'editor', 'talmorix'));
    }
    add('switch back to the editor', { ms: median(switches), all_ms: rounded(switches) });

    await openView(page, site, 'viewer');
    await showTorus(page);
    await waitFor(page, 'window.dots.state.paintedAt >= 7000');  // past the title's fades: the balls turning
    [busy, paints, tasks] = await busyShare(page, pid, cdp, MEASURE_MS);
    add('viewer animating', { busy_percent_of_frame: busy * 100, paints_per_s: paints, ...tasks });

    // The same while the record button records it, and the Stop that hands over the GIF.
    await page.click('#viewer-record');
    await sleep(1000);
    [busy, paints, tasks] = await busyShare(page, pid, cdp, MEASURE_MS);
    // A real click (Firefox saves a download only in a task the user started):
    // from the click's first listener to its last, the page's own in between.
    await page.evaluate(() => {
      window.addEventListener('click', () => { window.stopStart = performance.now(); }, { capture: true, once: true });
      document.addEventListener('click', () => { window.stopMs = performance.now() - window.stopStart; }, { once: true });
    });
    await page.click('#viewer-record');
    const stopMs = await page.evaluate('window.stopMs');
    let file = null;
    for (let i = 0; i < 400 && !file; i++) {
      file = fs.readdirSync(browser.downloads).find((f) => /^kuglario.*\.gif$/.test(f)) ?? null;
      if (!file) await sleep(50);
    }
    const size = file ? fs.statSync(path.join(browser.downloads, file)).size : 0;
    add('viewer recording', { busy_percent_of_frame: busy * 100, paints_per_s: paints, ...tasks, stop_ms: stopMs,
      gif_kb_per_s: size / 1024 / (1 + MEASURE_MS / 1000) });
  } finally {
    await browser.close();
  }
  return results;
}

async function main() {
  const siteDir = process.argv[2];
  const site = await serve(siteDir);
  const results = [];
  try {
    for (const program of ['talmorix', 'kuglario', 'brentavo']) {
      const files = ['js', 'wasm'].map((ext) => fs.readFileSync(path.join(siteDir, `${program}.${ext}`)));
      const size = files.reduce((sum, bytes) => sum + bytes.length, 0);
      const gzipped = files.reduce((sum, bytes) => sum + zlib.gzipSync(bytes, { level: 9 }).length, 0);
      results.push({ name: `${program} download`, kb: size / 1024, gzip_kb: gzipped / 1024 });
    }
    for (const entry of (process.env.WEB_BROWSERS ?? '').split(' ').filter(Boolean)) {
      const [name, executablePath] = entry.split('=');
      results.push(...await measure(name, executablePath, site));
    }
  } finally {
    await site.close();
  }
  const lines = results.map((r) => JSON.stringify(r)).join('\n') + '\n';
  if (process.env.WINDOW_BENCH_JSON) fs.writeFileSync(process.env.WINDOW_BENCH_JSON, lines);
  process.stdout.write(lines);
}

await main();
