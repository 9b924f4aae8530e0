// The site's service worker: every file of one build kept in a cache of its
// own and served from there, so that the page works without the network.
// The build puts SITE before this (web/app/make_worker.mjs): its version and
// each file's path and SHA-256, so a new build is a new worker.
//
// A new build's files are all fetched and checked against their hashes
// before the worker takes over; a file that differs (a deploy half done)
// fails the install and the old build stays. Each open page keeps being
// served the build it was loaded from (its pin), so a page never gets files
// of two builds; a build's cache goes once no open page uses it.
/* global SITE */

const CACHE_PREFIX = 'dots-site-';
const CACHE = `${CACHE_PREFIX}${SITE.version}`;
// The cache an install fills, taken as CACHE once the worker is activated:
// a failed or half-done install leaves nothing under the prefix a page is served from.
const FILLING = `dots-filling-${SITE.version}`;
// Which build each open page was loaded from: client id -> cache name, kept
// in a cache too, since the browser stops an idle worker and its memory with it.
const PINS = 'dots-pins';
const SCOPE = self.registration.scope;
const pinUrl = (clientId) => `${SCOPE}.pins/${encodeURIComponent(clientId)}`;
// In each build's cache: when its worker took over (ms since 1970), so that
// an older worker still finishing its work never removes a newer build.
const ACTIVATED = `${SCOPE}.activated`;

const hex = (buffer) => [...new Uint8Array(buffer)].map((b) => b.toString(16).padStart(2, '0')).join('');

async function fetchChecked(path, sha256) {
  const response = await fetch(new Request(new URL(path, SCOPE), { cache: 'no-store' }));
  if (!response.ok) throw new Error(`${path}: ${response.status}`);
  const got = hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
  if (got !== sha256) throw new Error(`${path} is not the file of build ${SITE.version}`);
  // A host that redirects (index.html to its folder) gives a response a page may not be navigated to: the bytes alone.
  if (!response.redirected) return response;
  return new Response(await response.blob(),
    { status: response.status, statusText: response.statusText, headers: response.headers });
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    await caches.delete(FILLING);
    const cache = await caches.open(FILLING);
    try {
      await Promise.all(SITE.files.map(async ([path, sha256]) =>
        cache.put(new URL(path, SCOPE), await fetchChecked(path, sha256))));
    } catch (error) {
      await caches.delete(FILLING);
      throw error;
    }
    // Pages open now keep their build (their pins); the next load gets this one.
    await self.skipWaiting();
  })());
});

const activatedAt = async (name) => Number(await (await (await caches.open(name)).match(ACTIVATED))?.text());

// The caches of older builds no open page uses, and the pins of pages that are gone, removed.
async function tidy() {
  const open = new Set((await self.clients.matchAll({ type: 'all', includeUncontrolled: true })).map((c) => c.id));
  const pins = await caches.open(PINS);
  const used = new Set([CACHE]);
  for (const request of await pins.keys()) {
    const id = decodeURIComponent(request.url.slice(pinUrl('').length));
    if (open.has(id)) used.add(await (await pins.match(request)).text());
    else await pins.delete(request);
  }
  const mine = await activatedAt(CACHE);
  for (const name of await caches.keys()) {
    if (!name.startsWith(CACHE_PREFIX) || used.has(name) || !(await activatedAt(name) < mine)) continue;
    await caches.delete(name);
  }
}

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    // Fetch events wait for this: the build's files are all under CACHE before the first is served.
    if (await caches.has(FILLING)) {
      const filled = await caches.open(FILLING), cache = await caches.open(CACHE);
      for (const request of await filled.keys()) await cache.put(request, await filled.match(request));
      await cache.put(ACTIVATED, new Response(String(Date.now())));
      await caches.delete(FILLING);
    }
    await tidy();
    // Pages loaded from the network (the first visit, a reload past the
    // worker) are taken over: from now on they are served this build.
    const pins = await caches.open(PINS);
    for (const client of await self.clients.matchAll({ type: 'all', includeUncontrolled: true })) {
      if (!(await pins.match(pinUrl(client.id)))) await pins.put(pinUrl(client.id), new Response(CACHE));
    }
    await self.clients.claim();
  })());
});

async function pinnedCache(clientId) {
  if (!clientId) return CACHE;
  const pin = await (await caches.open(PINS)).match(pinUrl(clientId));
  const name = pin ? await pin.text() : CACHE;
  return (await caches.has(name)) ? name : CACHE;
}

// A page's own URL: the folder's is its index.html; the query and the hash say what to show, not which file.
function pageFile(url) {
  const u = new URL(url);
  u.search = '';
  if (u.pathname.endsWith('/')) u.pathname += 'index.html';
  return u.href;
}

async function navigate(event) {
  const response = await (await caches.open(CACHE)).match(pageFile(event.request.url));
  if (!response) return fetch(event.request);
  if (event.resultingClientId) {
    await (await caches.open(PINS)).put(pinUrl(event.resultingClientId), new Response(CACHE));
  }
  event.waitUntil(tidy());
  return response;
}

async function serve(event) {
  const cache = await caches.open(await pinnedCache(event.clientId));
  return (await cache.match(event.request, { ignoreSearch: true })) || fetch(event.request);
}

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || !request.url.startsWith(SCOPE)) return;
  event.respondWith(request.mode === 'navigate' ? navigate(event) : serve(event));
});
