// The viewer's choice of object: each name once, the folder's own file
// where it has one (the site's example of that name otherwise, so an
// example the user deleted is still offered), and chosen as it was last
// shown in this browser, else the first. The viewer shows the chosen
// object as soon as it opens.
import { caseBlindName, validName } from './files.js';
import { shownName } from './folder_list.js';

const LAST_SHOWN = 'dots-viewer-object';
export const EXAMPLE_PREFIX = 'examples/';

export class ViewerChoice {
  constructor(select) {
    this.select = select;
    this.offered = new Promise((resolve) => { this.firstOffer = resolve; });
    try {
      this.remembered = localStorage.getItem(LAST_SHOWN);
    } catch {
      this.remembered = null;  // no storage for settings: the first object
    }
  }

  // The folder's files ([{name}]) and the site's examples (names).
  offer(files, examples) {
    const own = files.map(({ name }) => name).filter((name) => validName(name) && /\.dot$/i.test(name));
    const options = [
      ...own.map((name) => [name, shownName(name)]),
      ...examples.filter((name) => caseBlindName(own, name) === name && !own.includes(name))
        .map((name) => [`${EXAMPLE_PREFIX}${name}`, `${name} (example)`]),
    ].sort((a, b) => a[1].localeCompare(b[1]));
    const chosen = this.select.value || this.remembered;
    this.select.replaceChildren(...options.map(([value, label]) => new Option(label, value)));
    const same = options.find(([value]) => value === chosen) ||
      options.find(([value]) => value.replace(EXAMPLE_PREFIX, '') === String(chosen).replace(EXAMPLE_PREFIX, ''));
    if (same) this.select.value = same[0];
    this.firstOffer();
  }

  // The object chosen now, once there is a choice: its value and its label.
  async chosen() {
    await this.offered;
    const option = this.select.selectedOptions[0];
    return option ? { value: option.value, label: option.textContent } : null;
  }

  // The object shown now is the one to show first next time.
  shown(value) {
    this.remembered = value;
    try {
      localStorage.setItem(LAST_SHOWN, value);
    } catch {
      // As above: remembered for this page only.
    }
  }
}
