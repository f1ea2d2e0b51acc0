// The page's folder read with the desktop's rules, on copies of the test
// scene's page:
//   node files_test.js --page <vr_web_scene page folder> --work <folder>
// 1. Lumisim.ini's [Window] Zoom and [Keys] count in the page: the board
//    is shown twice the size, F1 presses the key the INI names, and a bad
//    look is warned of under the browser driver's name.
// 2. Without the board picture (and without Lumisim.ini, whose defaults
//    then hold) the page shows the desktop's message, the console names
//    the file, and the start fails (the program ends with 1).
'use strict';
const fs = require('fs');
const path = require('path');
const t = require('./page_test.js');

const opt = t.options(['page', 'work']);

function copyPage(name, change) {
  const folder = path.join(opt.work, name);
  fs.rmSync(folder, {recursive: true, force: true});
  fs.cpSync(opt.page, folder, {recursive: true});
  change(folder);
  return folder;
}

const zoomed = copyPage('zoomed', (folder) => {
  const ini = path.join(folder, 'Lumisim.ini');
  fs.appendFileSync(ini, '\n[Window]\nZoom=2\nLook=sepia\n\n[Keys]\nF1=5\n');
});
const boardless = copyPage('boardless', (folder) => {
  fs.rmSync(path.join(folder, 'Board_320_240.bmp'));
  fs.rmSync(path.join(folder, 'Lumisim.ini'));
});

(async () => {
  await t.withPage(zoomed, '?VR_WEB_KEYS=1', async (browser) => {
    await t.consoleLine(browser, /^scene drawn$/, 20000, '"scene drawn"');
    const [zoom, width, boardWidth] = await browser.evaluate(
      `[Module.vrPage.zoom, document.getElementById('vr-panel').getBoundingClientRect().width,
        document.getElementById('vr-board').getBoundingClientRect().width]`);
    if (zoom !== 2 || width !== 640) throw new Error(`zoom ${zoom}, panel ${width} pixels wide: Zoom=2 in Lumisim.ini not taken`);
    const F1 = {key: 'F1', code: 'F1', windowsVirtualKeyCode: 112};
    const ESC = {key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27};
    for (const [type, k] of [['keyDown', F1], ['keyUp', F1], ['keyDown', ESC], ['keyUp', ESC]])
      await browser.send('Input.dispatchKeyEvent', {type, ...k});
    await t.consoleLine(browser, /^end$/, 10000, '"end" after Back');
    const keys = browser.console.map((m) => (m.text.match(/^key (\d+) (\d+) at/) || []).slice(1).join(':')).filter(Boolean);
    if (keys.join(' ') !== '5:1 5:0 8:1 8:0') throw new Error(`F1=5 in [Keys]: the callback got "${keys.join(' ')}"`);
    // A bad setting is said once, under this driver's name, and is no fault.
    const look = /^DDrv_Web: Look "sepia" \(Look in [^)]*Lumisim\.ini\) is not exact, panel, grey or mono; using exact$/;
    if (browser.console.filter((m) => look.test(m.text)).length !== 1) throw new Error('Look=sepia is not warned of once as DDrv_Web');
    const errors = t.pageErrors(browser).filter((e) => !look.test(e.replace(/^console: /, '')));
    if (errors.length) throw new Error(`errors in the page: ${errors.join(' | ')}`);
    console.log(`Lumisim.ini: zoom 2 (board ${boardWidth} pixels wide), F1 pressed key 5`);
  });
  await t.withPage(boardless, '', async (browser) => {
    await browser.waitFor('Module.vrPage.exitStatus !== null', 20000, 'the end of the program without its board picture');
    const [log, status, shown] = await browser.evaluate(
      `[Module.vrPage.log, Module.vrPage.exitStatus, document.getElementById('vr-status').textContent]`);
    if (!log.includes('report: Bild nicht gefunden (Board_320_240.bmp)!')) throw new Error(`no message in the page: ${log.join(', ')}`);
    if (status !== 1) throw new Error(`the program ended with status ${status}, not 1`);
    const named = browser.console.some((m) => m.type === 'error' && m.text.includes('Bild nicht gefunden (Board_320_240.bmp)!'));
    if (!named) throw new Error('the console does not name the missing picture');
    console.log(`without its board picture: "${log[0].slice(8)}" in the page, status ${status} (${shown})`);
  });
})();
