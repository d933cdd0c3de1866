// SPDX-License-Identifier: MIT
// The page in a real headless Chromium (scripts/web --test): the title, the configuration
// screen, a wave and the quit box as pictures, 60 game frames a second, audio that starts on the
// first key, settings that survive a reload, and a recorded game watched with ?replay= that
// gives the desktop runner's trace frame for frame.
// Usage: node page_test.js URL OUTDIR [RECORDING DESKTOP_TRACE]
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const { Browser } = require('./chromium.js');

const [url, outDir, recording, desktopTrace] = process.argv.slice(2);
const sleep = ms => new Promise(r => setTimeout(r, ms));
const keys = {
  up: ['ArrowUp', 'ArrowUp', 38], down: ['ArrowDown', 'ArrowDown', 40],
  left: ['ArrowLeft', 'ArrowLeft', 37], z: ['KeyZ', 'z', 90], escape: ['Escape', 'Escape', 27],
};
let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures++;
}

// In the page: the canvas's pixels in a box, as [r, g, b] means, or as a mask of the pixels a
// test picks, so that the stars drifting behind do not count.
const helpers = `
  window.box = (x0, y0, x1, y1) => {
    const d = document.getElementById('canvas').getContext('2d').getImageData(x0, y0, x1 - x0, y1 - y0).data;
    const m = [0, 0, 0];
    for (let i = 0; i < d.length; i += 4) for (let c = 0; c < 3; ++c) m[c] += d[i + c];
    return m.map(v => v / (d.length / 4));
  };
  window.bright = (x0, y0, x1, y1) => {
    const d = document.getElementById('canvas').getContext('2d').getImageData(x0, y0, x1 - x0, y1 - y0).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] > 200 && d[i + 1] > 200 && d[i + 2] > 200) n++;
    return n;
  };
  window.differing = (a, b) => { let n = 0; for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) n++; return n; };
  // The yellow of the configuration screen's numbers.
  window.yellow = (x0, y0, x1, y1) => {
    const d = document.getElementById('canvas').getContext('2d').getImageData(x0, y0, x1 - x0, y1 - y0).data;
    let s = '';
    for (let i = 0; i < d.length; i += 4) s += d[i] > 170 && d[i + 1] > 170 && d[i + 2] < 140 ? '1' : '0';
    return s;
  };
  true`;

async function press(page, name, afterMs = 250) {
  await page.key(...keys[name], 120);
  await sleep(afterMs);
}

// Until the title's menu takes a choice: the splash's white gone, the cursor bar across the
// START row, and most of a second more for the menu's own first frames.
async function waitForTitle(page) {
  await page.waitFor('typeof Module !== "undefined" && Module.flips > 0', 30000);
  await page.eval(helpers);
  await page.waitFor(`(() => { const c = box(0, 0, 20, 20), m = box(0, 326, 200, 330);
    return c[0] + c[1] + c[2] < 90 && m[1] > 80 && m[2] > 80 && m[0] < 80; })()`, 30000);
  await sleep(800);
}

// Game frames a second, and the page's own animation frames a second beside them: a headless
// browser's display runs a little short of 60 Hz.
async function rate(page, ms) {
  await page.eval(`if (window.shown === undefined) {
    window.shown = 0; (function count() { shown++; requestAnimationFrame(count); })(); } true`);
  const a = await page.eval('[Module.flips, shown, performance.now()]');
  await sleep(ms);
  const b = await page.eval('[Module.flips, shown, performance.now()]');
  const s = (b[2] - a[2]) / 1000;
  return [(b[0] - a[0]) / s, (b[1] - a[1]) / s];
}

// 60 a second, or every animation frame where the display gives fewer.
function sixty(r) {
  return r[0] <= 60.5 && r[0] >= Math.min(60, r[1]) * 0.985;
}

// Where two traces part: the first frame whose line differs, and the fields that differ there.
function firstDifference(desktop, page) {
  const a = desktop.split('\n').filter(l => l);
  const b = page.split('\n').filter(l => l);
  for (let i = 0; i < Math.min(a.length, b.length); ++i) {
    if (a[i] === b[i]) continue;
    let frame = `line ${i + 1}`, fields;
    try {
      const x = JSON.parse(a[i]), y = JSON.parse(b[i]);
      frame = `frame ${x.frame}`;
      fields = Object.keys({ ...x, ...y }).filter(k => JSON.stringify(x[k]) !== JSON.stringify(y[k]))
        .map(k => `${k} ${JSON.stringify(x[k])} on the desktop, ${JSON.stringify(y[k])} in the page`);
    } catch (e) {
      fields = ['a line that is not JSON: ' + b[i].slice(0, 200)];
    }
    return `${frame}: ${fields.join('; ')}`;
  }
  if (a.length !== b.length) return `the same for ${Math.min(a.length, b.length)} frames, then the desktop has ${a.length}, the page ${b.length}`;
  return null;
}

// The recording watched in the page at 4x (Space held), served beside the page from a server of
// its own, and its trace compared with the desktop runner's.
async function replayTest(page) {
  const server = http.createServer((req, res) => {
    res.writeHead(200, { 'Content-Type': 'text/plain', 'Access-Control-Allow-Origin': '*' });
    res.end(fs.readFileSync(recording));
  });
  await new Promise(r => server.listen(0, '127.0.0.1', r));
  try {
    const at = `http://127.0.0.1:${server.address().port}/${path.basename(recording)}`;
    await page.goto(url + '?replay=' + encodeURIComponent(at));
    await page.waitFor('typeof Module !== "undefined" && Module.flips > 0', 30000);
    const space = { code: 'Space', key: ' ', windowsVirtualKeyCode: 32, nativeVirtualKeyCode: 32 };
    await page.send('Input.dispatchKeyEvent', { type: 'keyDown', ...space });
    const start = Date.now();
    // 14703 frames at 4x is a minute; at 1x, if the key were lost, four.
    await page.waitFor('Module.trace !== undefined', 330000);
    await page.send('Input.dispatchKeyEvent', { type: 'keyUp', ...space });
    const trace = await page.eval('Module.trace');
    const exitCode = await page.eval('Module.exitCode');
    fs.writeFileSync(path.join(outDir, 'replay.trace'), trace);
    const frames = trace.split('\n').filter(l => l).length;
    console.log(`figure: the recorded game's ${frames} frames watched in the page in ${((Date.now() - start) / 1000).toFixed(0)} s`);
    check(exitCode === 0, `the watched recording ends the program as its Return quits (${exitCode})`);
    const parted = firstDifference(fs.readFileSync(desktopTrace, 'utf8'), trace);
    check(frames > 0 && parted === null, `the page's trace of ${path.basename(recording)} is the desktop's, frame for frame` +
      (parted ? ': they part at ' + parted : ''));
  } finally {
    server.close();
  }
}

async function main() {
  let browser;
  try {
    browser = await Browser.start();
  } catch (e) {
    console.log('skipped: headless Chromium cannot start here (' + e.message.split('\n')[0] + ')');
    return 0;
  }
  try {
    const page = await browser.open(url);
    await waitForTitle(page);
    const loadToSplash = await page.eval('Module.firstFrameAt');
    console.log(`figure: page load to the first (splash) frame ${loadToSplash.toFixed(0)} ms`);
    await page.shot(path.join(outDir, 'title.png'));
    check((await page.eval('box(0, 230, 200, 270)'))[2] > 40, 'the title shows its logo over the stars');
    const clock = [60, 0, 140, 14];
    check((await page.eval(`bright(${clock})`)) < 10, 'the title has no wave clock');

    // After the title's first seconds, in which the music is decoded ahead.
    await sleep(2000);
    const fps = await rate(page, 3000);
    check(sixty(fps), `60 game frames a second on the title (${fps[0].toFixed(2)}, the page's own ${fps[1].toFixed(2)})`);

    const audioBefore = await page.eval('Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"');
    // The configuration screen: the music's volume turned down three steps.
    await press(page, 'down');
    await press(page, 'z', 1200);
    const audioAfter = await page.eval('Module.SDL2.audioContext.state');
    check(audioBefore === 'suspended' && audioAfter === 'running',
      `the page's audio waits for the first key and then runs (${audioBefore}, then ${audioAfter})`);
    await press(page, 'up');
    const volumeRow = [150, 436, 190, 454];
    const before = await page.eval(`yellow(${volumeRow})`);
    for (let i = 0; i < 3; ++i) await press(page, 'left', 150);
    const changed = await page.eval(`yellow(${volumeRow})`);
    await page.shot(path.join(outDir, 'config.png'));
    check(before.includes('1') && (await page.eval(`differing(${JSON.stringify(before)}, ${JSON.stringify(changed)})`)) > 15,
      'the configuration screen shows the volume it changed');
    const saves = await page.eval('Module.saved || 0');
    await press(page, 'down');
    await press(page, 'z', 600);
    await page.waitFor(`(Module.saved || 0) > ${saves} + 1`, 10000);

    // A wave: START from the title.
    await press(page, 'up');
    await press(page, 'z', 6000);
    await page.shot(path.join(outDir, 'wave.png'));
    const wave = await page.eval('box(0, 0, 200, 720)');
    check((await page.eval(`bright(${clock})`)) > 30, 'a wave runs, its clock at the top');
    const cpu0 = await page.send('Performance.enable').then(() => page.send('Performance.getMetrics'));
    const f0 = await page.eval('Module.flips');
    const waveFps = await rate(page, 3000);
    const cpu1 = await page.send('Performance.getMetrics');
    const f1 = await page.eval('Module.flips');
    const metric = (m, name) => m.metrics.find(x => x.name === name).value;
    const cpuMs = (metric(cpu1, 'TaskDuration') - metric(cpu0, 'TaskDuration')) * 1000 / (f1 - f0);
    console.log(`figure: ${cpuMs.toFixed(2)} ms of the page's CPU a frame in a wave`);
    check(sixty(waveFps), `a wave keeps 60 frames a second (${waveFps[0].toFixed(2)}, the page's own ${waveFps[1].toFixed(2)})`);

    // The quit box over the darkened game.
    await press(page, 'escape', 600);
    await page.shot(path.join(outDir, 'quit.png'));
    const boxBlue = await page.eval('box(30, 360, 170, 375)');
    const dimmed = await page.eval('box(0, 0, 200, 300)');
    check(boxBlue[2] > 100 && boxBlue[0] < 60, 'the quit box is drawn');
    check(dimmed[0] + dimmed[1] + dimmed[2] < wave[0] + wave[1] + wave[2], 'the game is darkened under it');
    await press(page, 'escape', 300);

    // The settings after a reload: the same volume on the configuration screen.
    await page.reload();
    await waitForTitle(page);
    await press(page, 'down');
    await press(page, 'z', 1200);
    await press(page, 'up');
    const reloaded = await page.eval(`yellow(${volumeRow})`);
    // Allowing for a yellowish star drifting behind the digits.
    const off = await page.eval(`differing(${JSON.stringify(changed)}, ${JSON.stringify(reloaded)})`);
    check(off <= 6, `the changed volume survives a reload (${off} pixels differ)`);
    if (recording) await replayTest(page);
    // The runtime's exit unwinds the program with an ExitStatus, which the browser sees thrown.
    const problems = page.console.filter(l => /exception|Aborted|could not/.test(l) && !/^exception: ExitStatus/.test(l));
    check(problems.length === 0, 'the page reports no errors' + (problems.length ? ': ' + problems.join(' | ') : ''));
  } finally {
    await browser.close().catch(() => {});
  }
  console.log(failures === 0 ? 'page: all passed' : `page: ${failures} failed`);
  return failures === 0 ? 0 : 1;
}

main().then(code => process.exit(code), e => { console.error('page: ' + e.message); process.exit(1); });
