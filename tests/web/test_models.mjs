// Models dropped onto the page become dot objects in the folder, byte for
// byte the native dotshape's (Debian's assimp-testmodels, as dotshape reads
// them with its defaults and with the dialog's --dots and --up); what the
// library cannot do (a damaged file, more memory than the reader's maximum,
// longer than the time limit) is one line in the status.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { nativeDir, nativeProgram } from './native.mjs';
import { webTest } from './web_test.mjs';

const MODELS = '/usr/share/assimp/models';
const STATUS = 'editor-status';

const fixture = (relative) => fs.readFileSync(path.join(MODELS, relative));

// dotshape on `files` ({name: bytes}, the model first) in a folder of their
// own: the object's bytes, its summary without the options' part and the
// object's name ("spider.obj: 1,368 triangles → 100 dots"), or its complaint
// without "dotshape: ".
function dotshape(files, args = []) {
  const [model] = Object.keys(files);
  const dir = nativeDir('dotshape', files);
  const run = spawnSync(nativeProgram('dotshape'), [...args, model, 'out.dot'], { cwd: dir, timeout: 120_000 });
  const made = run.status === 0;
  return {
    bytes: made ? fs.readFileSync(path.join(dir, 'out.dot')) : null,
    line: made ? run.stdout.toString().split(', ')[0] : run.stderr.toString().trim().replace(/^dotshape: /, ''),
  };
}

// Drops `files` together, as a person drags a model with its buffers, and
// answers the dialog: `options` {dots, up} (up: 0 as the file says, 1 Y, 2 Z)
// or null to cancel it. Waits until the status has a line for the model.
async function dropModel(web, files, options = {}) {
  const [model] = Object.keys(files);
  await web.js((id) => { document.getElementById(id).textContent = ''; }, STATUS);
  await web.js(async (given) => {
    const transfer = new DataTransfer();
    for (const [name, base64] of given)
      transfer.items.add(new File([Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))], name));
    document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true }));
  }, Object.entries(files).map(([name, bytes]) => [name, Buffer.from(bytes).toString('base64')]));
  await web.waitFor("document.getElementById('model-options').open", { what: 'the dialog of the dots' });
  await web.js((options) => {
    const dialog = document.getElementById('model-options');
    if (options?.dots !== undefined) dialog.querySelector('[name=dots]').value = String(options.dots);
    if (options?.up !== undefined) dialog.querySelector('[name=up]').value = String(options.up);
    dialog.querySelector(`button[value=${options ? 'make' : 'cancel'}]`).click();
  }, options);
  await web.waitFor(`document.getElementById('${STATUS}').textContent.includes(${JSON.stringify(`${model}`)})
    && !document.getElementById('${STATUS}').textContent.includes('reading it…')`,
  { what: `the status line of ${model}`, timeout: 90_000 });
  return web.text(STATUS);
}

const dotName = (model) => model.replace(/\.[^.]*$/, '.dot');

webTest('models become the native dotshape\'s objects, byte for byte', async (web) => {
  // Each format's readers, text and binary; the glTF with its buffer beside it.
  const cases = [
    ['OBJ/spider.obj', 'OBJ/spider.mtl'],
    ['STL/Spider_binary.stl'],
    ['STL/Spider_ascii.stl'],
    ['PLY/Wuson.ply'],
    ['PLY/cube_binary.ply'],
    ['glTF2/BoxTextured-glTF/BoxTextured.gltf', 'glTF2/BoxTextured-glTF/BoxTextured0.bin'],
    ['glTF2/2CylinderEngine-glTF-Binary/2CylinderEngine.glb'],
  ];
  await web.open('editor');
  for (const relatives of cases) {
    const files = Object.fromEntries(relatives.map((relative) => [path.basename(relative), fixture(relative)]));
    const [model] = Object.keys(files);
    const native = dotshape(files);
    assert.ok(native.bytes, `dotshape made no object of ${model}: ${native.line}`);
    const said = await dropModel(web, files);
    assert.ok(said.includes(native.line), `${model}: the status says "${said}", dotshape "${native.line}"`);
    await web.waitForListed(dotName(model));
    assert.deepEqual(await web.download(dotName(model)), native.bytes, `${model}'s object`);
  }
});

webTest('the dialog asks for --dots and --up; cancelled, no object is made', async (web) => {
  const files = { 'spider.obj': fixture('OBJ/spider.obj') };
  await web.open('editor');
  for (const [options, args] of [[{ dots: 12, up: 2 }, ['--dots', '12', '--up', 'z']], [{ dots: 1, up: 1 }, ['--dots', '1', '--up', 'y']]]) {
    const native = dotshape(files, args);
    const said = await dropModel(web, files, options);
    assert.ok(said.includes(native.line), `the status says "${said}", dotshape "${native.line}"`);
    assert.deepEqual(await web.download('spider.dot'), native.bytes, `spider.obj with ${args.join(' ')}`);
  }
  await web.js(() => window.dots.folder.remove('Wuson.dot'));  // made by an earlier test in this browser
  assert.equal(await dropModel(web, { 'Wuson.ply': fixture('PLY/Wuson.ply') }, null), 'Wuson.ply: no dots made');
  await web.open('editor');
  assert.ok(!(await web.listed()).includes('Wuson.dot'));
});

webTest('what the library cannot do is one line: a damaged model, a crash, the memory maximum, the time limit', async (web) => {
  await web.open('editor');
  const facts = JSON.parse(fs.readFileSync(path.join(process.env.WEB_SITE_DIR, 'model_facts.json')));
  // A face that names a vertex the file does not have, and an OFF file whose
  // header asks for 300 million vertices (3.6 GB).
  const cut = Buffer.from('ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\n'
    + 'element face 1\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n1 0 0\n0 1 0\n3 0 1 7\n');
  const huge = Buffer.from('OFF\n300000000 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n');
  for (const [name, bytes, args] of [['cut.ply', cut, []], ['huge.off', huge, ['--max-memory', String(facts.memoryMiB)]]]) {
    const native = dotshape({ [name]: bytes }, args);
    assert.equal(native.bytes, null);
    const said = await dropModel(web, { [name]: bytes });
    assert.equal(said, native.line.replace(/ \(--max-memory\)$/, ''), name);
  }
  // Collada nodes that name each other: the library recurses until it
  // crashes (natively a signal in the child).
  const cycle = Buffer.from('<?xml version="1.0"?><COLLADA xmlns="http://www.collada.org/2005/11/COLLADASchema" version="1.4.1">'
    + '<library_nodes><node id="a"><instance_node url="#b"/></node><node id="b"><instance_node url="#a"/></node></library_nodes>'
    + '<library_visual_scenes><visual_scene id="s"><node id="r"><instance_node url="#a"/></node></visual_scene></library_visual_scenes>'
    + '<scene><instance_visual_scene url="#s"/></scene></COLLADA>');
  assert.match(dotshape({ 'cycle.dae': cycle }).line, /^the model library failed on cycle\.dae \(signal \d+\); the file is damaged or not supported$/);
  assert.match(await dropModel(web, { 'cycle.dae': cycle }), /^the model library failed on cycle\.dae \(.+\); the file is damaged or not supported$/);
  // A model still being read at the limit: the worker is ended there. The
  // limit made short for the test (the tool's is facts.seconds), the model
  // large enough that no browser reads it that soon (a million triangles,
  // made in the page).
  await web.js(() => {
    window.dots.modelLimits.seconds = 0.2;
    const count = 1_000_000;
    const stl = new DataView(new ArrayBuffer(84 + 50 * count));
    stl.setUint32(80, count, true);
    for (let t = 0; t < count; ++t)
      for (let corner = 0; corner < 3; ++corner)
        for (let axis = 0; axis < 3; ++axis)
          stl.setFloat32(84 + 50 * t + 12 + 12 * corner + 4 * axis, Math.sin(t * 9 + corner * 3 + axis), true);
    const transfer = new DataTransfer();
    transfer.items.add(new File([stl.buffer], 'slow.stl'));
    document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true }));
  });
  await web.waitFor("document.getElementById('model-options').open", { what: 'the dialog of the dots' });
  await web.click('#model-options button[value=make]');
  await web.waitFor(`document.getElementById('${STATUS}').textContent === 'reading slow.stl took longer than 0.2 s'`,
    { what: 'the time limit in the status line' });
  // The page goes on: the next model is read by a worker of its own.
  await web.js(() => { window.dots.modelLimits.seconds = null; });
  const files = { 'cube_binary.ply': fixture('PLY/cube_binary.ply') };
  const native = dotshape(files);
  const said = await dropModel(web, files);
  assert.ok(said.includes(native.line), `the status says "${said}", dotshape "${native.line}"`);
});
