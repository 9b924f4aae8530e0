// The folder's list on the page: each file a download link with Rename and
// Delete beside it (a deletion is confirmed in its row first), sorted by
// name or newest first as the sort control says (remembered in this browser).
import { nameProblem } from './files.js';

const SORT_KEY = 'dots-folder-sort';
const SORTS = {
  name: (a, b) => a.name.localeCompare(b.name, undefined, { numeric: true }) || (a.name < b.name ? -1 : 1),
  date: (a, b) => b.time - a.time || SORTS.name(a, b),
};

// A name as the page shows it: the characters that reorder the text around
// them (bidirectional embeddings, overrides, isolates and marks) as their
// code points, so that photo\u202Eexe.dot cannot pass for phototod.exe.
const BIDI_CONTROLS = /[\u061C\u200E\u200F\u202A-\u202E\u2066-\u2069]/g;
export const shownName = (name) =>
  name.replace(BIDI_CONTROLS, (c) => `<U+${c.codePointAt(0).toString(16).toUpperCase().padStart(4, '0')}>`);

// The status line's account of an upload ([{line, kept}], a file each):
// each file's line for a few, else how many were kept and the first
// refusal, so that 2,000 files make one line, not a page.
const LINES_SHOWN = 10;
export function uploadSummary(outcomes) {
  if (outcomes.length <= LINES_SHOWN) return outcomes.map(({ line }) => line).join('; ');
  const count = (n) => n.toLocaleString('en-US');
  const kept = outcomes.filter((o) => o.kept).length, refused = outcomes.filter((o) => !o.kept);
  const parts = [];
  if (kept) parts.push(`${count(kept)} files kept`);
  if (refused.length) {
    const more = refused.length > 1 ? ` (and ${count(refused.length - 1)} more not kept)` : '';
    parts.push(`${refused[0].line}${more}`);
  }
  return parts.join('; ');
}

const reason = (error) => (error && error.message ? `${error.name}: ${error.message}` : String(error));

function button(action, text, label, onClick) {
  const b = document.createElement('button');
  b.type = 'button';
  b.dataset.action = action;
  b.textContent = text;
  b.setAttribute('aria-label', label);
  b.addEventListener('click', onClick);
  return b;
}

export class FolderList {
  // `page`: status(text), download(name, blob), changed() once the folder changed.
  constructor(list, sort, folder, page) {
    this.list = list;
    this.sort = sort;
    this.folder = folder;
    this.page = page;
    this.files = [];
    this.rows = new Map();  // name → its row, kept while the file stays so focus and clicks stay on it
    this.editing = false;  // a row is a name field or a question: a new list waits for it
    this.focusAfter = null;  // the name whose row takes the focus once the list shows it
    try {
      if (localStorage.getItem(SORT_KEY) in SORTS) sort.value = localStorage.getItem(SORT_KEY);
    } catch {
      // No storage for settings (a private window's): the default order.
    }
    sort.addEventListener('change', () => {
      try {
        localStorage.setItem(SORT_KEY, sort.value);
      } catch {
        // As above: the choice lasts for this page only.
      }
      this.render();
    });
  }

  show(files) {
    this.files = files;
    if (!this.editing) this.render();
  }

  render() {
    this.editing = false;
    const order = SORTS[this.sort.value] || SORTS.name;
    const names = [...this.files].sort(order).map(({ name }) => name);
    for (const name of this.rows.keys()) if (!names.includes(name)) this.rows.delete(name);
    // Only rows that changed place move: a moved or replaced element loses the focus.
    names.forEach((name, i) => {
      if (!this.rows.has(name)) this.rows.set(name, this.row(name));
      const li = this.rows.get(name);
      if (this.list.children[i] !== li) this.list.insertBefore(li, this.list.children[i] ?? null);
    });
    while (this.list.children.length > names.length) this.list.lastElementChild.remove();
    const focus = this.focusAfter !== null && this.rows.get(this.focusAfter);
    if (focus) {
      this.focusAfter = null;
      focus.querySelector('a').focus();
    }
  }

  row(name) {
    const li = document.createElement('li');
    li.dataset.file = name;
    const a = document.createElement('a');
    // Isolated from the text around it; a long one cut, whole in its title.
    const bdi = document.createElement('bdi');
    bdi.textContent = shownName(name);
    a.append(bdi);
    a.className = 'name';
    a.href = '#';
    a.title = `Download ${shownName(name)}`;
    a.dataset.file = name;
    a.addEventListener('click', async (event) => {
      event.preventDefault();
      try {
        this.page.download(name, new Blob([await this.folder.read(name)]));
      } catch (error) {
        this.page.status(`${shownName(name)} could not be read: ${reason(error)}`);
      }
    });
    const actions = document.createElement('span');
    actions.className = 'actions';
    actions.append(
      button('rename', 'Rename', `Rename ${shownName(name)}`, () => this.renaming(li, name)),
      button('delete', 'Delete', `Delete ${shownName(name)}`, () => this.confirmingDeletion(li, name)));
    li.append(a, actions);
    return li;
  }

  // The row becomes a name field: Enter renames, Esc (or leaving it empty) keeps the name.
  renaming(li, name) {
    const form = document.createElement('form');
    const field = document.createElement('input');
    field.value = name;
    field.setAttribute('aria-label', `New name for ${shownName(name)}`);
    field.spellcheck = false;
    form.append(field, button('cancel', 'Cancel', `Keep the name ${shownName(name)}`, () => this.render()));
    form.addEventListener('submit', (event) => {
      event.preventDefault();
      this.rename(name, field.value.trim());
    });
    field.addEventListener('keydown', (event) => {
      if (event.key === 'Escape') this.render();
    });
    li.replaceChildren(form);
    this.leftAlone(li, name);
    field.focus();
    field.setSelectionRange(0, name.lastIndexOf('.') > 0 ? name.lastIndexOf('.') : name.length);
  }

  // The row asks until it is answered, or until the focus leaves it (the list is then shown anew).
  leftAlone(li, name) {
    this.editing = true;
    this.rows.delete(name);  // shown anew as a plain row
    li.addEventListener('focusout', (event) => {
      if (this.editing && !li.contains(event.relatedTarget)) this.render();
    });
  }

  async rename(from, to) {
    if (to === from || to === '') return this.render();
    const problem = nameProblem(to);
    if (problem) return this.page.status(`${shownName(to)} was not taken: ${problem}`);
    try {
      if (!(await this.folder.rename(from, to))) return this.page.status(`${shownName(to)} is already in the folder`);
      this.page.status(`${shownName(from)} is now ${shownName(to)}`);
      this.focusAfter = to;  // not the page's body, where the focus went with the name field
    } catch (error) {
      this.page.status(`${shownName(from)} was not renamed: ${reason(error)}`);
    }
    this.editing = false;
    this.page.changed();
  }

  confirmingDeletion(li, name) {
    const question = document.createElement('span');
    question.textContent = `Delete ${shownName(name)}?`;
    const keep = button('cancel', 'Keep', `Keep ${shownName(name)}`, () => this.render());
    li.replaceChildren(question, keep, button('confirm', 'Delete', `Delete ${shownName(name)} for good`, () => this.remove(name)));
    this.leftAlone(li, name);
    keep.focus();  // a second Enter or Space keeps the file
  }

  async remove(name) {
    this.editing = false;
    // The focus goes on to the next row (the one before, for the last).
    const names = [...this.list.children].map((li) => li.dataset.file);
    const at = names.indexOf(name);
    this.focusAfter = names[at + 1] ?? names[at - 1] ?? null;
    try {
      await this.folder.remove(name);
      this.page.status(`${shownName(name)} deleted`);
    } catch (error) {
      this.page.status(`${shownName(name)} was not deleted: ${reason(error)}`);
    }
    this.page.changed();
  }
}

export { reason };
