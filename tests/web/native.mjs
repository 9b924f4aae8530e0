// The native build's programs (DOTS_NATIVE_BUILD) run headless on a
// DOSVGA_KEYS script, each in a directory of its own, so that the page's
// pictures and files can be held against theirs.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { rgbOfPng } from './pictures.mjs';

export const NATIVE_BUILD = process.env.DOTS_NATIVE_BUILD ?? '';
export const nativeProgram = (program) => path.join(NATIVE_BUILD, 'bin', program);
export const nativeExample = (name) => path.join(NATIVE_BUILD, 'examples', name);

export function nativeDir(program, files = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), `dots-native-${program}-`));
  for (const [name, data] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), data);
  return dir;
}

/** `program` run headless on `keys`; snapshots ({snap NAME}) go to DIR/snaps. */
export function nativeRun(program, keys, { args = [], files = {}, idleLimit = '2' } = {}) {
  const dir = nativeDir(program, files);
  const snaps = path.join(dir, 'snaps');
  const result = spawnSync(nativeProgram(program), args, {
    cwd: dir, timeout: 120_000,
    env: { ...process.env, DOSVGA_DISPLAY: 'headless', DOSVGA_KEYS: keys, DOSVGA_SNAPSHOT: snaps, DOSVGA_IDLE_LIMIT: idleLimit },
  });
  if (result.error) throw result.error;
  const snapPath = (fileName) => path.join(snaps, fileName);
  return {
    result,
    snapPath,
    snap: (name) => rgbOfPng(snapPath(`${name}.png`)),
    file: (name) => fs.readFileSync(path.join(dir, name)),
  };
}
