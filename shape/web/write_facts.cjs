// Writes the model reader's facts (model_facts() of model_to_dots.cpp) to a
// file the page fetches: node write_facts.cjs MODULE.js OUT.json
const fs = require('fs');
const [modulePath, out] = process.argv.slice(2);
// The wasm handed over: this Emscripten would fetch() it, which node has
// but not for file paths.
const wasmBinary = fs.readFileSync(modulePath.replace(/\.js$/, '.wasm'));
require(modulePath)({ wasmBinary }).then((reader) => fs.writeFileSync(out, reader.ccall('model_facts', 'string', [], [])));
