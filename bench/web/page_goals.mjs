// The page's goals, measured in headless Chromium against the built site:
// opening the page to the editor's banner, each program's download, the main
// thread's work while the viewer animates, while it is recorded (and the
// recording's Stop) and while the editor is idle.
// One JSON object a line to WINDOW_BENCH_JSON (the form of `make bench`'s
// script benchmarks), and a summary on standard output.
//
//   page_goals.mjs SITE_DIR   (with the environment of build/bin/bench_web)
import fs from 'node:fs';
import path from 'node:path';
import { launch } from '../../tests/web/browsers.mjs';
import { serve } from '../../tests/web/site.mjs';

const OPENINGS = 5;
const MEASURE_MS = 5000;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function waitFor(page, expression, timeout = 30_000) {
  return (await page.waitForFunction(expression, { timeout, polling: 50 })).jsonValue();
}

// The main thread's busy time over `ms` as a share of it, and the canvas paints a second meanwhile.
async function busyShare(page, cdp, ms) {
  const sample = async () => {
    const { metrics } = await cdp.send('Performance.getMetrics');
    const m = Object.fromEntries(metrics.map(({ name, value }) => [name, value]));
    return [m.TaskDuration, m.Timestamp, await page.evaluate('window.dots.state.paints')];
  };
  const [busy0, t0, paints0] = await sample();
  await sleep(ms);
  const [busy1, t1, paints1] = await sample();
  return [(busy1 - busy0) / (t1 - t0), (paints1 - paints0) / (t1 - t0)];
}

async function main() {
  const siteDir = process.argv[2];
  const site = await serve(siteDir);
  const browser = await launch();
  const results = [];
  try {
    const page = await browser.browser.newPage();
    const cdp = await page.createCDPSession();
    await cdp.send('Performance.enable');
    const openings = [];
    for (let i = 0; i < OPENINGS; i++) {
      await page.goto('about:blank');
      await page.goto(`${site.url}#editor`);
      openings.push(await waitFor(page, 'window.dots && window.dots.state.firstPictureMs'));
    }
    results.push({ name: 'open to banner', s: median(openings) / 1000, all_ms: openings.map((t) => Math.round(t * 10) / 10) });

    for (const program of ['talmorix', 'kuglario', 'brentavo']) {
      const size = ['js', 'wasm'].reduce((sum, ext) => sum + fs.statSync(path.join(siteDir, `${program}.${ext}`)).size, 0);
      results.push({ name: `${program} download`, kb: size / 1024 });
    }

    await page.keyboard.press(' ');  // the banner's key: the editor's screen, nothing turning
    await sleep(1000);
    let [busy, paints] = await busyShare(page, cdp, MEASURE_MS);
    results.push({ name: 'editor idle', paints_per_s: paints, busy_percent: busy * 100 });

    await page.goto('about:blank');
    await page.goto(`${site.url}#viewer`);
    await waitFor(page, 'window.dots && window.dots.state.view');
    await waitFor(page, "[...document.getElementById('viewer-object').options].some((o) => o.value === 'examples/torus.dot')");
    await page.evaluate(() => { document.getElementById('viewer-object').value = 'examples/torus.dot'; });
    await page.click('#viewer-choice button');
    await waitFor(page, 'window.dots.state.paintedAt >= 7000');  // past the title's fades: the balls turning
    [busy, paints] = await busyShare(page, cdp, MEASURE_MS);
    results.push({ name: 'viewer animating', busy_percent_of_frame: busy * 100, paints_per_s: paints });

    // The same while the record button records it, and the Stop that hands over the GIF.
    await page.click('#record');
    await sleep(1000);
    [busy, paints] = await busyShare(page, cdp, MEASURE_MS);
    const stopMs = await page.evaluate(() => {
      const t = performance.now();
      document.getElementById('record').click();
      return performance.now() - t;
    });
    const gif = path.join(browser.downloads, 'kuglario.gif');
    for (let i = 0; i < 200 && !(fs.existsSync(gif) && fs.statSync(gif).size); i++) await sleep(50);
    results.push({ name: 'viewer recording', busy_percent_of_frame: busy * 100, paints_per_s: paints, stop_ms: stopMs,
      gif_kb_per_s: fs.statSync(gif).size / 1024 / (1 + MEASURE_MS / 1000) });
  } finally {
    await browser.close();
    await site.close();
  }
  const lines = results.map((r) => JSON.stringify(r)).join('\n') + '\n';
  if (process.env.WINDOW_BENCH_JSON) fs.writeFileSync(process.env.WINDOW_BENCH_JSON, lines);
  process.stdout.write(lines);
}

await main();
