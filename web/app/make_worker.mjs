// node make_worker.mjs SITE_DIR WORKER_SOURCE RELEASE: the site's service
// worker, SITE_DIR/sw.js, for the files SITE_DIR holds now. The build runs it
// last, after everything else has put its files into the site, so a file
// anyone adds is kept offline without being named here. The version is the
// release and a hash of every file's path and bytes: a build that changes
// nothing keeps its worker, any change makes a new one.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

export const WORKER = 'sw.js';

// [path, sha256] of every file under `dir`, paths relative to it with '/', in a fixed order.
export function siteFiles(dir) {
  const files = [];
  const walk = (at) => {
    for (const entry of fs.readdirSync(path.join(dir, at), { withFileTypes: true })) {
      const relative = at ? `${at}/${entry.name}` : entry.name;
      if (entry.isDirectory()) walk(relative);
      else if (entry.isFile() && relative !== WORKER) {
        files.push([relative, crypto.createHash('sha256').update(fs.readFileSync(path.join(dir, relative))).digest('hex')]);
      }
    }
  };
  walk('');
  return files.sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0));
}

export function makeWorker(siteDir, workerSource, release) {
  const files = siteFiles(siteDir);
  const hash = crypto.createHash('sha256').update(files.map((f) => f.join(' ')).join('\n')).digest('hex');
  const site = { version: `${release}-${hash.slice(0, 16)}`, files };
  const text = `// Made by the build (web/app/make_worker.mjs): this build's files.\nconst SITE = ${JSON.stringify(site)};\n\n` +
    fs.readFileSync(workerSource, 'utf8');
  const out = path.join(siteDir, WORKER);
  // Written only when it changed, so the browser sees a new worker only for a new build.
  if (!fs.existsSync(out) || fs.readFileSync(out, 'utf8') !== text) fs.writeFileSync(out, text);
  return site;
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [siteDir, workerSource, release] = process.argv.slice(2);
  if (!release) {
    console.error('usage: node make_worker.mjs SITE_DIR WORKER_SOURCE RELEASE');
    process.exit(2);
  }
  makeWorker(siteDir, workerSource, release);
}
