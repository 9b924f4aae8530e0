// The page's side of the service worker (sw.js, made by the build from
// app/worker.js): registered from the page's own folder, so the site works
// offline wherever it is put; `tell(text)` gets what the user should know:
// the site kept for offline use, or a new version ready for the next load.
export const WORKER_URL = 'sw.js';

export function keepOffline(tell) {
  if (!('serviceWorker' in navigator)) {
    // Browsers give service workers only to secure pages (https, or this machine), and not in every private window.
    tell('This browser keeps no copy of the site here: it needs the network (or an https address) each time.');
    return Promise.resolve(null);
  }
  let controller = navigator.serviceWorker.controller;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    // A page loaded from the network is taken over by the first worker: nothing new to it.
    if (controller) tell('A new version of the site is ready: it opens the next time the page is loaded.');
    else tell('The site is kept in this browser: it works without the network now.');
    controller = navigator.serviceWorker.controller;
  });
  // A first install that fails (a file that did not load, or is not the
  // build's) leaves the page as it was: working while the network is there.
  const watch = (worker) => worker?.addEventListener('statechange', () => {
    if (worker.state === 'redundant' && !navigator.serviceWorker.controller) {
      tell('The site could not be kept for use offline: it works while the network is there.');
    }
  });
  // Once the page has loaded: the worker's copy of every file does not compete with its own start.
  const loaded = document.readyState === 'complete' ? Promise.resolve()
    : new Promise((resolve) => addEventListener('load', resolve, { once: true }));
  return loaded.then(() => navigator.serviceWorker.register(WORKER_URL)).then((registration) => {
    watch(registration.installing);
    registration.addEventListener('updatefound', () => watch(registration.installing));
    return registration;
  }, (error) => {
    tell(`The site could not be kept for use offline: ${error.message || error}`);
    return null;
  });
}
