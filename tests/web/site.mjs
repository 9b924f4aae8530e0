// The site directory on http://127.0.0.1:PORT/ (a free port), as `make serve`
// serves it: the files as they are, with the types the page's loaders check.
// Or under a sub-path (`prefix`, '/a/b/'), as a plain static host may put
// it, with `pages` (path -> HTML) beside it.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.mjs': 'text/javascript', '.css': 'text/css',
  '.json': 'application/json', '.map': 'application/json', '.wasm': 'application/wasm',
  '.png': 'image/png', '.md': 'text/markdown', '.dot': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
};

export async function serve(root, { prefix = '/', pages = {} } = {}) {
  const base = path.resolve(root);
  const server = http.createServer((request, response) => {
    const wanted = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (Object.hasOwn(pages, wanted)) {
      response.writeHead(200, { 'Content-Type': 'text/html' }).end(pages[wanted]);
      return;
    }
    if (!wanted.startsWith(prefix)) {
      response.writeHead(404).end();
      return;
    }
    const file = path.join(base, wanted.slice(prefix.length - 1));
    const inside = file === base || file.startsWith(base + path.sep);
    const target = inside && fs.existsSync(file) && fs.statSync(file).isDirectory() ? path.join(file, 'index.html') : file;
    if (!inside || !fs.existsSync(target)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': TYPES[path.extname(target)] ?? 'application/octet-stream' });
    fs.createReadStream(target).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}${prefix}`,
    origin: `http://127.0.0.1:${server.address().port}`,
    close: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }),
  };
}
