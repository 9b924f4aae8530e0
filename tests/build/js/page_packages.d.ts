// What the type check of the page's modules (check_js.sh types) takes as
// given: the npm packages the page imports by name, whose own types are
// not installed for the check, and the page's state that tests read.
declare module 'gifenc';
declare module 'fast-png';

interface Window {
  // window.dots: the page's views and state, for the tests and benchmarks (page.js).
  dots: any;
  // Each program's Emscripten factory, by name, once its script is in (pc.js).
  [program: string]: any;
}
