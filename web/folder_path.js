// Where the folder is in a program's file system, and paths there.
export const FOLDER = '/dos';

export const folderPath = (name) => `${FOLDER}/${name}`;

// `path` made absolute from the current directory, without . and .. (which
// are resolved before anything is looked up, as the runtime resolves them).
export function absolutePath(FS, path) {
  const parts = [];
  for (const part of (path.startsWith('/') ? path : `${FS.cwd()}/${path}`).split('/')) {
    if (part === '..') parts.pop();
    else if (part !== '' && part !== '.') parts.push(part);
  }
  return `/${parts.join('/')}`;
}

// An absolute path as a name in the folder, or null.
export function nameInFolder(path) {
  if (typeof path !== 'string' || !path.startsWith(`${FOLDER}/`)) return null;
  const name = path.slice(FOLDER.length + 1);
  return name && !name.includes('/') ? name : null;
}
