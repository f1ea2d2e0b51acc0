// The demo in the page against the desktop:
//   node demo_test.js --page <folder> --desktop <demoria_pages> --work <folder>
// 1. The title page and the eight feature pages, each as it is first shown,
//    appear on the page's canvas equal to the desktop's frames of the same
//    pages (demoria_pages), pixel for pixel, in the show's order. The page
//    with random rectangles is compared whole in its first frame, before
//    its first rectangle, and in a frame 20 refreshes later outside the
//    rectangles' area and the count's line: the rectangles come from the
//    C library's rand(), whose numbers differ between glibc and the
//    browser's C library; that frame must show rectangles drawn.
// 2. The show runs on for at least 30 s without an error on the console.
// 3. The page's Close button ends it in order: the driver lets go of the
//    panel, then the program ends with status 0.
'use strict';
const fs = require('fs');
const path = require('path');
const png = require('./png.js');
const t = require('./page_test.js');

const opt = t.options(['page', 'desktop', 'work']);
const dump = path.join(opt.work, 'desktop');
t.runDesktop(opt.desktop, dump);
const pages = fs.readFileSync(path.join(dump, 'pages.txt'), 'utf8').trim().split('\n').map((line) => {
  const [name, file, changes, ...boxes] = line.split(' ');
  const areas = changes === 'changes' ? [boxes.slice(0, 4), boxes.slice(4, 8)].map((b) => b.map(Number)) : [];
  return {name, file, areas, picture: png.readPng(path.join(dump, file))};
});
const LATER = 20;

// Frames are matched in the page by a hash of their pixels, then compared
// whole here; the same function hashes both sides.
function hash(rgba) {
  const words = new Uint32Array(rgba.buffer, rgba.byteOffset, rgba.length >> 2);
  let h = 0x811c9dc5;
  for (let i = 0; i < words.length; ++i) h = Math.imul(h ^ words[i], 16777619);
  return h >>> 0;
}

// Installed before the page's own scripts: looks at every refresh.
// A page that changes after its first frame also keeps the frame `later`
// refreshes after it, as `<name> later`.
function frameWatcher(wanted, hashSource, later) {
  const hashOf = new Function('return ' + hashSource)();
  const base64 = (data) => {
    let s = '';
    for (let i = 0; i < data.length; i += 8192) s += String.fromCharCode.apply(null, data.subarray(i, i + 8192));
    return btoa(s);
  };
  window.vrFound = {};
  window.vrFrameHook = function(context, frame) {
    const image = context.getImageData(0, 0, context.canvas.width, context.canvas.height);
    const h = hashOf(image.data);
    for (const w of wanted) {
      const first = window.vrFound[w.name], laterName = w.name + ' later';
      if (w.changes && first && frame === first.frame + later && !window.vrFound[laterName])
        window.vrFound[laterName] = {frame, at: performance.now(), pixels: base64(image.data)};
      if (w.hash !== h || first) continue;
      window.vrFound[w.name] = {frame, at: performance.now(), pixels: base64(image.data)};
    }
  };
}

const MIN_RUN_MS = 30000;

const wanted = pages.map((p) => ({name: p.name, hash: hash(p.picture.rgba), changes: p.areas.length > 0}));
const watcher = `(${frameWatcher})(${JSON.stringify(wanted)}, ${JSON.stringify(hash.toString())}, ${LATER});`;

t.withPage(opt.page, '', async (browser) => {
  const started = Date.now();
  const deadline = Date.now() + 90000;
  let found = {};
  const complete = () => pages.every((p) => found[p.name] !== undefined && (!p.areas.length || found[p.name + ' later'] !== undefined));
  while (!complete() || Date.now() - started < MIN_RUN_MS) {
    if (Date.now() > deadline) break;
    await new Promise((r) => setTimeout(r, 500));
    found = await browser.evaluate('Object.fromEntries(Object.entries(window.vrFound).map(([k, v]) => [k, v.frame]))');
    const errors = t.pageErrors(browser);
    if (errors.length) throw new Error(`errors in the page while the show runs: ${errors.join(' | ')}`);
  }
  const missing = pages.filter((p) => found[p.name] === undefined);
  if (missing.length) {
    const file = path.join(opt.work, 'page_last.png');
    const last = await t.panelPixels(browser);
    png.writePng(file, last.width, last.height, last.rgba);
    throw new Error(`never shown as on the desktop: ${missing.map((p) => `${p.name} (${p.file})`).join(', ')}; ` +
                    `the page's last frame is ${file}`);
  }
  const shown = async (name) => ({width: pages[0].picture.width, height: pages[0].picture.height,
    rgba: new Uint8Array(Buffer.from(await browser.evaluate(`window.vrFound[${JSON.stringify(name)}].pixels`), 'base64'))});
  for (const p of pages) {
    const diff = png.compare(await shown(p.name), p.picture);
    if (diff.differing !== 0) throw new Error(`${p.name}: ${diff.differing} pixels differ from ${p.file} (first at ${diff.first})`);
    if (!p.areas.length) continue;
    if (!(await browser.evaluate(`!!window.vrFound[${JSON.stringify(p.name + ' later')}]`)))
      throw new Error(`${p.name}: the page changed before its ${LATER}th refresh`);
    const inside = (x, y) => p.areas.some(([ax, ay, w, h]) => x >= ax && x < ax + w && y >= ay && y < ay + h);
    const later = png.compare(await shown(p.name + ' later'), p.picture, inside);
    if (later.differing !== 0)
      throw new Error(`${p.name}, ${LATER} refreshes on: ${later.differing} pixels outside the rectangles' area and the count differ from ${p.file} (first at ${later.first})`);
    if (later.skipped === 0) throw new Error(`${p.name}, ${LATER} refreshes on: no rectangle drawn`);
    console.log(`${p.name}, ${LATER} refreshes on: equal outside the rectangles' area and the count (${later.skipped} pixels inside changed)`);
  }
  const order = pages.map((p) => found[p.name]);
  if (order.some((frame, i) => i > 0 && frame <= order[i - 1])) {
    throw new Error(`the pages came in another order: ${pages.map((p) => `${p.name} at frame ${found[p.name]}`).join(', ')}`);
  }
  const ranMs = Date.now() - started;

  await browser.evaluate(`document.getElementById('vr-close').click()`);
  await browser.waitFor('Module.vrPage.exitStatus !== null', 15000, 'the end of the show after Close');
  const log = await browser.evaluate('Module.vrPage.log');
  const status = await browser.evaluate('Module.vrPage.exitStatus');
  if (status !== 0) throw new Error(`the show ended with status ${status} (${log.join(', ')})`);
  if (log.join(', ') !== 'open, close, closed, exit 0') throw new Error(`the show did not close in order: ${log.join(', ')}`);
  const errors = t.pageErrors(browser);
  if (errors.length) throw new Error(`errors in the page: ${errors.join(' | ')}`);

  const firstFrame = await browser.evaluate('Module.vrPage.firstFrameAt');
  const titleAt = await browser.evaluate('window.vrFound.title.at');
  const frames = await browser.evaluate('Module.vrPage.frames');
  const wasm = fs.statSync(path.join(opt.page, 'Demoria.wasm')).size;
  console.log(`pages equal to the desktop's: ${pages.map((p) => p.name).join(', ')}`);
  console.log(`ran ${(ranMs / 1000).toFixed(1)} s (${frames} refreshes) without errors, then closed in order`);
  console.log(`Demoria.wasm ${wasm} bytes; first frame ${firstFrame.toFixed(0)} ms, title page ${titleAt.toFixed(0)} ms after navigation`);
}, watcher);
