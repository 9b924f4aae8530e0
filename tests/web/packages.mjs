// The npm packages of tests/web/package.json, which the build installs with
// `npm ci` into its own directory (WEB_TEST_PACKAGES), not beside the sources.
import { createRequire } from 'node:module';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const dir = process.env.WEB_TEST_PACKAGES;
if (!dir) throw new Error('WEB_TEST_PACKAGES is not set: run the browser tests through ctest or build/tests/web/run');
const require = createRequire(path.join(dir, 'package.json'));

// By the package's own entry point, whether it is CommonJS or an ES module.
const load = async (name) => import(pathToFileURL(require.resolve(name)).href);

export const puppeteer = (await load('puppeteer-core')).default;
export const { decode: decodePng, encode: encodePng } = await load('fast-png');
export const { GifReader } = (await load('omggif')).default;
