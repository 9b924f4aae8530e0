// The folder as earlier versions of this page kept it: Emscripten's IDBFS
// layout (a database named after the mount point, /dos, version 21; its
// object store FILE_DATA; one record per path, {timestamp, mode, contents}).
// Read once, into the folder's own store, so an update of the page loses
// none of the user's files; the old database is removed once they are in.
const DATABASE = '/dos';
const STORE = 'FILE_DATA';
const PREFIX = `${DATABASE}/`;

// The old database's files ([{name, bytes, time}]), or [] when there is none
// (opening one that does not exist would make it: that is undone).
function readEarlier() {
  return new Promise((resolve) => {
    let request;
    try {
      request = indexedDB.open(DATABASE);
    } catch {
      resolve([]);
      return;
    }
    request.onupgradeneeded = () => request.transaction.abort();  // none: nothing made
    request.onerror = (event) => {
      event.preventDefault();
      resolve([]);
    };
    request.onsuccess = () => {
      const db = request.result;
      if (!db.objectStoreNames.contains(STORE)) {
        db.close();
        resolve([]);
        return;
      }
      const store = db.transaction(STORE, 'readonly').objectStore(STORE);
      const keys = store.getAllKeys(), values = store.getAll();
      values.onsuccess = () => {
        db.close();
        resolve(keys.result.map((key, i) => ({ key, value: values.result[i] }))
          .filter(({ key, value }) => typeof key === 'string' && key.startsWith(PREFIX) &&
            !key.slice(PREFIX.length).includes('/') && value && value.contents)
          .map(({ key, value }) => ({ name: String(key).slice(PREFIX.length), bytes: new Uint8Array(value.contents),
            time: new Date(value.timestamp).getTime() || Date.now() })));
      };
      values.onerror = () => {
        db.close();
        resolve([]);
      };
    };
  });
}

// Moves the earlier files into `store` (the first time only; a file of the
// same name there stays); resolves to the names added.
export async function takeEarlierFolder(store) {
  if (await store.marked('earlier folder')) return [];
  const files = await readEarlier();
  const added = await store.addOnce('earlier folder', files);
  if (files.length) indexedDB.deleteDatabase(DATABASE);
  return added;
}
