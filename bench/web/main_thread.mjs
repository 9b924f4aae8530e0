// The time the page's main thread spends on a CPU, as the kernel counts it
// (/proc/PID/task/PID/schedstat, in ns), summed over the browser's page
// processes: Chromium's renderers, Firefox's web content processes. The
// same measure for both browsers, whichever protocol drives them.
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

/** The page processes' main threads' CPU time so far, in ms. */
export function mainThreadMs(browserPid) {
  let ns = 0;
  for (const pid of descendants(browserPid).filter(isPageProcess)) {
    ns += Number((read(`/proc/${pid}/task/${pid}/schedstat`) ?? '0').split(' ')[0]);
  }
  return ns / 1e6;
}
