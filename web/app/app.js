// The page as an app: kept offline, opening the files the system hands it,
// objects as links. page.js gives what these need of it: its views, its
// folder and how it shows them.
import { takeLaunchedFiles } from './launch.js';
import { openLinkedObject, share } from './link.js';
import { keepOffline } from './offline.js';

// `page`: {views, folder, showView(name), takeFiles(files) -> names taken,
// takeObject(name, bytes), status(text), news(text)}. True when the page
// opened on the object of its link (page.js then shows no other view).
export function startApp(page) {
  keepOffline(page.news);
  takeLaunchedFiles(page);
  for (const view of [page.views.editor, page.views.viewer]) {
    document.getElementById(`${view.name}-share`).addEventListener('click', () => share(page, view));
  }
  return openLinkedObject(page);
}
