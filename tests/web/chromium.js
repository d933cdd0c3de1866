// SPDX-License-Identifier: MIT
// A headless Chromium driven over its DevTools pipe, for the page's tests: no libraries, only
// node and the browser.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

function findChromium() {
  for (const p of ['/usr/bin/chromium', '/usr/bin/chromium-browser', '/usr/bin/google-chrome'])
    if (fs.existsSync(p)) return p;
  return null;
}

class Browser {
  static async start() {
    const exe = findChromium();
    if (!exe) throw new Error('no chromium installed');
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'skyvorden-chromium-'));
    const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--user-data-dir=' + profile, '--remote-debugging-pipe', '--window-size=400,900',
      'about:blank'];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    const proc = spawn(exe, args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    const b = new Browser(proc, profile);
    proc.stderr.on('data', d => { b.stderr += d; });
    await b.ready();
    return b;
  }

  constructor(proc, profile) {
    this.proc = proc;
    this.profile = profile;
    this.stderr = '';
    this.nextId = 1;
    this.waiting = new Map();
    this.listeners = [];
    this.console = [];
    let buffer = '';
    proc.stdio[4].on('data', chunk => {
      buffer += chunk.toString();
      let end;
      while ((end = buffer.indexOf('\0')) >= 0) {
        const msg = JSON.parse(buffer.slice(0, end));
        buffer = buffer.slice(end + 1);
        if (msg.id && this.waiting.has(msg.id)) {
          const w = this.waiting.get(msg.id);
          this.waiting.delete(msg.id);
          if (msg.error) w.reject(new Error(JSON.stringify(msg.error)));
          else w.resolve(msg.result);
        } else if (msg.method) {
          for (const l of this.listeners) l(msg);
        }
      }
    });
    this.exited = new Promise(resolve => proc.on('exit', resolve));
  }

  send(method, params = {}, sessionId) {
    const id = this.nextId++;
    const msg = { id, method, params };
    if (sessionId) msg.sessionId = sessionId;
    this.proc.stdio[3].write(JSON.stringify(msg) + '\0');
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject }));
  }

  async ready() {
    const started = this.send('Browser.getVersion');
    const failed = this.exited.then(code => { throw new Error('chromium ended (' + code + '): ' + this.stderr.slice(-400)); });
    const late = new Promise((_, reject) => setTimeout(() => reject(new Error('chromium did not answer')), 20000));
    return Promise.race([started, failed, late]);
  }

  // A page at url, with its console kept.
  async open(url) {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, sessionId);
    this.listeners.push(msg => {
      if (msg.sessionId !== sessionId) return;
      if (msg.method === 'Runtime.consoleAPICalled')
        page.console.push(msg.params.args.map(a => a.value !== undefined ? a.value : a.description).join(' '));
      if (msg.method === 'Runtime.exceptionThrown')
        page.console.push('exception: ' + ((msg.params.exceptionDetails.exception || {}).description ||
          msg.params.exceptionDetails.text));
    });
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    await page.goto(url);
    return page;
  }

  async close() {
    try { await Promise.race([this.send('Browser.close'), new Promise(r => setTimeout(r, 3000))]); } catch (e) { }
    this.proc.kill();
    await this.exited;
    fs.rmSync(this.profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 100 });
  }
}

class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.console = [];
  }
  send(method, params) { return this.browser.send(method, params, this.sessionId); }
  async goto(url) { await this.send('Page.navigate', { url }); }
  async reload() { await this.send('Page.reload', {}); }
  async eval(expr) {
    const r = await this.send('Runtime.evaluate', { expression: expr, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error('page: ' + JSON.stringify(r.exceptionDetails).slice(0, 300));
    return r.result.value;
  }
  async waitFor(expr, ms = 20000) {
    const until = Date.now() + ms;
    for (;;) {
      if (await this.eval(expr)) return;
      if (Date.now() > until) throw new Error('timed out waiting for ' + expr + '\n' + this.console.slice(-20).join('\n'));
      await new Promise(r => setTimeout(r, 50));
    }
  }
  // A key as the keyboard gives it, held for `frames` of the page's animation frames.
  async key(code, keyName, keyCode, holdMs = 120) {
    const base = { code, key: keyName, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode };
    await this.send('Input.dispatchKeyEvent', { type: 'keyDown', ...base });
    await new Promise(r => setTimeout(r, holdMs));
    await this.send('Input.dispatchKeyEvent', { type: 'keyUp', ...base });
  }
  // The canvas as a PNG file.
  async shot(file) {
    const clip = await this.eval(`(() => { const r = document.getElementById('canvas').getBoundingClientRect();
      return { x: r.x, y: r.y, width: r.width, height: r.height, scale: 1 }; })()`);
    const { data } = await this.send('Page.captureScreenshot', { format: 'png', clip });
    fs.writeFileSync(file, Buffer.from(data, 'base64'));
  }
}

module.exports = { Browser, findChromium };
