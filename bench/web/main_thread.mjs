// The time the page processes' main threads spend on a CPU, as the kernel
// counts it (/proc/PID/task/PID/schedstat, in ns): Chromium's renderers,
// Firefox's web content processes. The same measure for both browsers,
// whichever protocol drives them.
import fs from 'node:fs';

const read = (file) => { try { return fs.readFileSync(file, 'utf8'); } catch { return null; } };

function children(pid) {
  const found = [];
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    const stat = read(`/proc/${entry}/stat`);
    // The parent's pid is the second field after the command's closing parenthesis.
    if (stat && Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]) === pid) found.push(Number(entry));
  }
  return found;
}

const descendants = (pid) => children(pid).flatMap((child) => [child, ...descendants(child)]);

// Chromium's zygote rewrites a renderer's command line as one string with spaces.
function isPageProcess(pid) {
  const line = (read(`/proc/${pid}/cmdline`) ?? '').split('\0').join(' ').trim();
  return / --type=renderer( |$)/.test(line) || (/ -contentproc /.test(line) && / tab$/.test(line));
}

/** Each page process's main thread's CPU time so far, in ms, by its pid. */
export function mainThreadsMs(browserPid) {
  const times = new Map();
  for (const pid of descendants(browserPid).filter(isPageProcess)) {
    times.set(pid, Number((read(`/proc/${pid}/task/${pid}/schedstat`) ?? '0').split(' ')[0]) / 1e6);
  }
  return times;
}
