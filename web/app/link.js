// An object as a link: PAGE#dot=B64, B64 the .dot file's bytes in base64url
// without padding (and &name=NAME, the name it is kept under). The page
// opens the viewer on it at once; it reaches the folder only by the Keep
// button, under a name no file has. Share puts the link of the object a
// view holds on the clipboard, or into the system's share sheet.

// A link's bytes are bounded long before the browser's own limit on an
// address: an object of 100 dots is 602 bytes, and whatever the viewer is
// given past its count it does not read.
const LARGEST_LINK_BYTES = 4096;
const DEFAULT_NAME = 'shared';
// What the folder takes as a kept object's name: a short plain stem, as on DOS.
const STEM = /^[A-Za-z0-9_-]{1,8}$/;

export function base64url(bytes) {
  let text = '';
  for (const byte of bytes) text += String.fromCharCode(byte);
  return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

// The bytes of `text` (base64url, no padding), or null when it is not that.
export function fromBase64url(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 === 1) return null;
  const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  return Uint8Array.from(binary, (c) => c.charCodeAt(0));
}

// The object a page's hash (#dot=...&name=...) holds: {bytes, stem}, {error},
// or null when the hash holds none.
export function objectOfHash(hash) {
  const params = new URLSearchParams(hash.replace(/^#/, ''));
  if (!params.has('dot')) return null;
  const text = params.get('dot');
  if (text.length > Math.ceil((LARGEST_LINK_BYTES * 4) / 3)) {
    return { error: `The link holds more than the ${LARGEST_LINK_BYTES} bytes an object's link may` };
  }
  const bytes = fromBase64url(text);
  if (!bytes || bytes.length === 0) return { error: "The link's object is damaged: it is not base64url" };
  const stem = STEM.test(params.get('name') || '') ? params.get('name') : DEFAULT_NAME;
  return { bytes, stem };
}

// The address of `page` (a URL: the page's own, or embed.html beside it) showing `bytes`.
export function objectLink(page, bytes, name) {
  const url = new URL(page);
  url.search = '';
  const stem = name ? name.replace(/\.dot$/i, '') : '';
  url.hash = `dot=${base64url(bytes)}${STEM.test(stem) ? `&name=${stem}` : ''}`;
  return url.href;
}

const sameBytes = (a, b) => a.length === b.length && a.every((byte, i) => byte === b[i]);

// Where `bytes` go in `folder`: {name, kept: false} for a name no file has,
// or {name, kept: true} when a file of the stem's names holds these bytes already.
async function keepingName(folder, stem, bytes) {
  const taken = new Set((await folder.list()).map(({ name }) => name.toLowerCase()));
  for (let n = 1; ; n++) {
    const name = n === 1 ? `${stem}.dot` : `${stem.slice(0, 8 - String(n).length)}${n}.dot`;
    if (!taken.has(name.toLowerCase())) return { name, kept: false };
    if (sameBytes(await folder.read(name).catch(() => new Uint8Array()), bytes)) return { name, kept: true };
  }
}

// Opens the viewer on the object of the page's link, with its Keep button;
// false when the address holds no object.
export function openLinkedObject(page) {
  const linked = objectOfHash(location.hash);
  if (!linked) return false;
  page.showView('viewer');
  if (linked.error) {
    page.views.viewer.status(linked.error);
    return true;
  }
  const path = `/link/${linked.stem}.dot`;
  const keep = /** @type {HTMLButtonElement} */ (document.getElementById('viewer-keep'));
  keep.hidden = false;
  keep.onclick = async () => {
    keep.disabled = true;
    try {
      const { name, kept } = await keepingName(page.folder, linked.stem, linked.bytes);
      if (!kept) await page.takeObject(name, linked.bytes);
      page.views.viewer.status(kept ? `It is in the folder already, as ${name}` : `Kept in the folder as ${name}`);
      keep.hidden = true;
    } catch (error) {
      page.views.viewer.status(`The object was not kept: ${error.message || error}`);
    } finally {
      keep.disabled = false;
    }
  };
  // Another object chosen: the Keep button was for this one.
  document.getElementById('viewer-choice').addEventListener('submit', () => { keep.hidden = true; }, { once: true });
  page.views.viewer.start({ args: [path], files: { [path]: linked.bytes } });
  page.views.viewer.status(`${linked.stem}.dot, from the link: Keep puts it into your folder`);
  return true;
}

// The object a view holds as {name, bytes}, or null: the viewer's, the
// file it was started on; the editor's, the object in its memory.
async function heldObject(page, view) {
  if (view.name === 'editor') {
    const bytes = view.run?.workFile?.();
    return bytes ? { name: null, bytes } : null;
  }
  const arg = view.lastOptions?.args?.[0];
  if (!arg) return null;
  const given = view.lastOptions.files?.[arg];
  const name = arg.slice(arg.lastIndexOf('/') + 1);
  return { name, bytes: given || (await page.folder.read(arg)) };
}

// The Share button of `view`: the link into the share sheet where the
// browser has one, else onto the clipboard; the status line says which, or
// shows the link when neither took it.
export async function share(page, view) {
  let object;
  try {
    object = await heldObject(page, view);
  } catch (error) {
    view.status(`Nothing to share: ${error.message || error}`);
    return;
  }
  if (!object) {
    view.status(view.name === 'editor' ? 'Nothing to share: the editor has no object' : 'Show an object first, then share it');
    return;
  }
  const link = objectLink(location.href, object.bytes, object.name);
  const title = object.name || 'A dot object';
  if (navigator.share && navigator.canShare?.({ url: link })) {
    try {
      await navigator.share({ title, url: link });
      view.status(`The link to ${title} was shared`);
      return;
    } catch (error) {
      if (error.name === 'AbortError') return;  // the user closed the sheet
    }
  }
  try {
    await navigator.clipboard.writeText(link);
    view.status(`The link to ${title} is on the clipboard (${link.length} characters)`);
  } catch {
    view.status(`Copy the link to ${title}: ${link}`);
  }
}
