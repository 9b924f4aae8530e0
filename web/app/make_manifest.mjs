// node make_manifest.mjs TEMPLATE MODEL_FACTS OUT: the installed app's
// manifest, TEMPLATE (the icons filled in) with its file handler taking, as
// well as the tool chain's own .dot and .pcx, every picture the page turns
// into a PCX (picture_import.js) and every model it turns into a dot object
// (the model reader's extensions, MODEL_FACTS, as the build wrote them).
import fs from 'node:fs';
import { PICTURE_TYPES } from '../picture_import.js';

// Models have no media type of their own across their formats; one for them all.
const MODEL_TYPE = 'application/x-3d-model';

const [template, factsPath, out] = process.argv.slice(2);
const manifest = JSON.parse(fs.readFileSync(template, 'utf8'));
const { extensions } = JSON.parse(fs.readFileSync(factsPath, 'utf8'));
const [handler] = manifest.file_handlers;
Object.assign(handler.accept, PICTURE_TYPES, { [MODEL_TYPE]: extensions.map((extension) => `.${extension}`) });
fs.writeFileSync(out, `${JSON.stringify(manifest, null, 2)}\n`);
