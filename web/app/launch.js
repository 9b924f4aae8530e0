// Files the system opens with the installed page (the manifest's
// file_handlers; Chromium's launchQueue): each into the folder as a file
// given to the page is (a picture as its PCX, a model as its dot object,
// page.takeFiles), then the view for the last one kept: a .dot in the
// viewer, a .pcx at the converter, its name in the converter's line for its
// first question.
export function takeLaunchedFiles(page) {
  if (!('launchQueue' in window)) return;
  window.launchQueue.setConsumer(async (params) => {
    const files = [];
    for (const handle of params.files || []) {
      try {
        files.push(await handle.getFile());
      } catch (error) {
        page.status(`An opened file could not be read: ${error.message || error}`);
      }
    }
    const taken = await page.takeFiles(files);
    const last = taken[taken.length - 1];
    if (!last) return;
    if (/\.dot$/i.test(last)) {
      page.showView('viewer');
      await page.views.viewer.start({ args: [last] });
    } else {
      page.showView('converter');
      const line = /** @type {HTMLInputElement} */ (document.getElementById('console-line'));
      line.value = last;
      line.focus();
    }
  });
}
