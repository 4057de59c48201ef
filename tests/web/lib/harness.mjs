// What every browser test shares: a static server of the built page on this suite's own
// ports, Debian's chromium through playwright-core, the page's own hook (kk) to wait on,
// and a record of every console error or warning, which fails the test that saw it.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import assert from 'node:assert/strict';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { decodePng, encodePng } from './png.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const sourceDir = path.resolve(here, '../../..');
export const webDir = process.env.KK_WEB_DIR ?? path.join(sourceDir, 'build-web');
export const resultsDir = process.env.KK_WEB_RESULTS ?? path.join(sourceDir, 'tests/web/results');

export const W = 640, H = 480;
// The viewport at which the page's canvas is 640 x 480 CSS pixels: the canvas keeps 4:3
// above the row of links (28 pixels) and the notice line (20), as index.html says.
export const viewport = { width: 640, height: 480 + 28 + 20 };
// A phone held upright, in CSS pixels.
export const phoneViewport = { width: 360, height: 740 };
// Generous for two cores and a sanitizer build beside us; nothing waits this long when all is well.
export const waitMs = 30_000;

// A scratch folder of this run, removed when the process ends.
const scratch = [];
export function scratchDir(tag) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), `kk-web-${tag}-`));
  scratch.push(dir);
  return dir;
}
process.on('exit', () => {
  for (const dir of scratch) fs.rmSync(dir, { recursive: true, force: true });
});

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(':')) {
    const p = path.join(dir || '.', 'chromium');
    if (fs.existsSync(p)) return p;
  }
  throw new Error('chromium is not on PATH (set CHROMIUM to its path)');
}

// ---- the server --------------------------------------------------------------------------

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json', '.json': 'application/json',
  '.png': 'image/png', '.svg': 'image/svg+xml', '.ico': 'image/x-icon', '.css': 'text/css',
  '.txt': 'text/plain; charset=utf-8',
};

// Serves dir on the first free port of 8610-8619 (this suite's own) at 127.0.0.1, waiting up
// to half a minute for one; stop() ends the server and every connection it has.
export async function startServer(dir = webDir) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://x');
    let file = path.join(dir, decodeURIComponent(url.pathname));
    if (!file.startsWith(dir)) file = dir;
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    fs.readFile(file, (err, body) => {
      if (err) {
        res.writeHead(404, { 'Content-Type': 'text/plain' });
        return res.end('not found');
      }
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream',
        'Cache-Control': 'no-cache' });
      res.end(body);
    });
  });
  // The suite's files run side by side, and other runs of it may hold ports: a port that
  // none has free now is looked for again for a while.
  for (let attempt = 0, port = 8610; attempt < 10 * 60; attempt++, port = port === 8619 ? 8610 : port + 1) {
    if (attempt >= 10 && port === 8610) await new Promise((r) => setTimeout(r, 500));
    const ok = await new Promise((resolve) => {
      const failed = () => resolve(false);
      server.once('error', failed);
      server.listen(port, '127.0.0.1', () => {
        server.off('error', failed);
        resolve(true);
      });
    });
    if (ok) {
      return {
        url: `http://127.0.0.1:${port}/`, port,
        stop: () => new Promise((resolve) => { server.close(resolve); server.closeAllConnections(); }),
      };
    }
  }
  throw new Error('no free port in 8610-8619');
}

// ---- the browser -------------------------------------------------------------------------

export async function launchBrowser() {
  // Playwright gives each launch a fresh profile folder of its own and passes --no-sandbox
  // (needed as root); the rest keeps chromium from reaching out.
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    timeout: 60_000,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
}

// One browser (and a server of the page, unless server is false) for the tests of a file:
// the returned object holds them once the file's tests run.
export function sharedBrowser({ server = true } = {}) {
  const shared = {};
  before(async () => {
    // Both settle before either failure counts, so that a browser never outlives a failed server.
    const [browser, served] = await Promise.allSettled([launchBrowser(), server ? startServer() : undefined]);
    shared.browser = browser.value;
    shared.server = served.value;
    for (const r of [browser, served]) if (r.status === 'rejected') throw r.reason;
  });
  after(async () => {
    await shared.browser?.close();
    await shared.server?.stop();
  });
  return shared;
}

// Console errors and warnings (the browser's own, as a failed load, among them), page errors
// and crashes of a context's pages and service workers.
function watch(context, problems) {
  const onConsole = (where) => (m) => {
    if (m.type() === 'error' || m.type() === 'warning') problems.push(`${where} ${m.type()}: ${m.text()} (${m.location().url})`);
  };
  context.on('console', onConsole('console'));
  context.on('serviceworker', (w) => w.on('console', onConsole('service worker')));
  context.on('weberror', (e) => problems.push(`page error: ${e.error().message}`));
  context.on('page', (page) => page.on('crash', () => problems.push('the page crashed')));
  context.on('response', (r) => {
    if (r.status() >= 400) problems.push(`HTTP ${r.status()} for ${r.url()}`);
  });
}

// ---- the game in a page --------------------------------------------------------------------

// The page's fixed Date for a second of web_reference's frozen clock: every deal reseeds with
// the second, so both deal alike.
export const dateOf = (seconds) => new Date(seconds * 1000 + 500);

export class Game {
  constructor(context, page, problems) {
    this.context = context;
    this.page = page;
    this.problems = problems;
  }

  // A new context and page at url. seconds fixes the page's Date; touch makes a phone-like
  // context (touch events, a coarse pointer) at the 1x viewport, phone a phone held upright
  // (touch, a mobile viewport of 360 x 740), whose snaps are the screen's palette indices;
  // init is a script run before the page's own.
  static async open(browser, url, { seconds = 1_800_000_000, touch = false, phone = false, init } = {}) {
    const context = await browser.newContext({
      viewport: phone ? phoneViewport : viewport, deviceScaleFactor: 1, hasTouch: touch || phone, isMobile: phone,
      timezoneId: 'UTC', acceptDownloads: true, serviceWorkers: 'allow',
    });
    context.setDefaultTimeout(waitMs);
    const problems = [];
    watch(context, problems);
    if (init) await context.addInitScript(init);
    const page = await context.newPage();
    await page.clock.setFixedTime(dateOf(seconds));
    const game = new Game(context, page, problems);
    game.phone = phone;
    if (url) await game.goto(url);
    return game;
  }

  async goto(url) {
    await this.page.goto(url);
    await this.waiting();
  }

  async reload() {
    await this.page.reload();
    await this.waiting();
  }

  // Resolves once the program waits for input with nothing unread and the picture is out.
  async waiting() {
    const waited = this.page.evaluate(async () => {
      while (!globalThis.kk) await new Promise((r) => setTimeout(r, 10));
      return globalThis.kk.whenWaiting();
    });
    let timer;
    const late = new Promise((_, reject) => {
      timer = setTimeout(() => reject(new Error(`the page did not wait for input within ${waitMs} ms`)), waitMs);
    });
    try {
      return await Promise.race([waited, late]);
    } finally {
      clearTimeout(timer);
    }
  }

  async canvasBox() {
    const box = await this.page.locator('#screen').boundingBox();
    if (!box) throw new Error('no canvas #screen on the page');
    return box;
  }

  // A key by playwright's name (Space, Enter, F1, a letter or digit); other characters
  // (ä, ö) go as the key events a Finnish keyboard sends, which playwright has no name for.
  async key(name) {
    if (name.length === 1 && name.charCodeAt(0) > 0x7e) {
      this.cdp ??= await this.context.newCDPSession(this.page);
      for (const type of ['keyDown', 'keyUp'])
        await this.cdp.send('Input.dispatchKeyEvent', { type, key: name, text: type === 'keyDown' ? name : undefined,
          unmodifiedText: type === 'keyDown' ? name : undefined });
      return;
    }
    await this.page.keyboard.press(name);
  }

  // A tap (touch context) or a left click at picture pixel (x, y).
  async tap(x, y) {
    const box = await this.canvasBox();
    const px = box.x + (x + 0.5) * (box.width / W), py = box.y + (y + 0.5) * (box.height / H);
    if (this.touch ?? (this.touch = await this.page.evaluate(() => matchMedia('(pointer: coarse)').matches)))
      await this.page.touchscreen.tap(px, py);
    else await this.page.mouse.click(px, py);
  }

  // A control of the page's row (its id) by a tap or a click, once it can be used.
  async control(id) {
    const el = this.page.locator(`#${id}`);
    if (this.phone) await el.tap();
    else await el.click();
  }

  // The screen's palette indices as the program drew them, as { idx }.
  async indices() {
    return { idx: await this.page.evaluate(() => Array.from(kk.picture().index)) };
  }

  // The canvas as the page shows it: a screenshot of its box.
  async picture() {
    const box = await this.canvasBox();
    const png = await this.page.screenshot({ clip: box, animations: 'allow', caret: 'initial', scale: 'css' });
    return decodePng(png);
  }

  // Runs the script's tokens as web_reference reads them; returns the pictures of its snaps.
  // A pause (a picture inside a delay, which no input wait marks) is the first picture that
  // equals the reference's, or the last one taken when none did within a few seconds.
  async play(tokens, ref) {
    const snaps = new Map();
    for (const token of tokens) {
      const atOnce = token.startsWith('+'), t = atOnce ? token.slice(1) : token;
      if (t.startsWith('pause:')) {
        snaps.set(t.slice(6), await this.pictureLike(ref.snaps.get(t.slice(6))));
        continue;
      }
      if (!atOnce) await this.waiting();
      if (t.startsWith('snap:')) snaps.set(t.slice(5), this.phone ? await this.indices() : await this.picture());
      else if (t.startsWith('control:')) await this.control(t.slice(8));
      else if (t.startsWith('type:')) for (const ch of t.slice(5)) await this.key(ch);
      else if (t.startsWith('tap:')) await this.tap(...t.slice(4).split(',').map(Number));
      else await this.key(t);
    }
    return snaps;
  }

  async pictureLike(expected, withinMs = 5000) {
    const until = Date.now() + withinMs;
    for (;;) {
      const picture = await this.picture();
      if (!comparePictures('', picture, expected, { quiet: true }) || Date.now() > until) return picture;
    }
  }

  // The bytes of the file that the link of the link row with this text downloads; the row's
  // menu opens first where the link is in it.
  async download(text) {
    const link = this.page.locator('#links').getByText(text, { exact: true });
    if (!(await link.isVisible())) await this.page.locator('#more').click();
    const [download] = await Promise.all([this.page.waitForEvent('download'), link.click()]);
    return fs.readFileSync(await download.path());
  }

  // Brings a file to the page, by the link row's file chooser or by a drop on the page,
  // answers the page's question with the button of that text, and waits for the notice
  // that says the file was taken.
  async bring(name, body, { by = 'chooser', answer = 'Ota käyttöön', taken = /Tuotu POKER.DAT/ } = {}) {
    if (by === 'chooser') {
      await this.page.locator('#links input[type=file]').setInputFiles({ name, mimeType: 'application/octet-stream', buffer: body });
    } else {
      const transfer = await this.page.evaluateHandle(({ name, bytes }) => {
        const t = new DataTransfer();
        t.items.add(new File([new Uint8Array(bytes)], name));
        return t;
      }, { name, bytes: [...body] });
      for (const type of ['dragenter', 'dragover', 'drop'])
        await this.page.dispatchEvent('body', type, { dataTransfer: transfer });
    }
    await this.page.locator('dialog[open]').getByRole('button', { name: answer }).click();
    await this.page.locator('#notice', { hasText: taken }).waitFor();
  }

  async close() {
    await this.context.close();
  }
}

// ---- comparing pictures ------------------------------------------------------------------

// The page's picture against the reference's snap, pixel for pixel. Pixels of palette entry
// 2 (the deal button's blink) may show any colour the reference lists for it, the same one
// throughout. Returns a description of the differences, or '' when there are none; a
// difference leaves the page's and the reference's pictures and a map of the differing
// pixels (red) in resultsDir.
export function comparePictures(name, page, ref, { quiet = false } = {}) {
  if (page.width !== W || page.height !== H) return `${name}: the canvas is ${page.width} x ${page.height}, not ${W} x ${H}`;
  const diff = new Uint32Array(W * H);
  let count = 0, first = null, blink = null, blinkMixed = false;
  for (let i = 0; i < W * H; i++) {
    let ok;
    if (ref.idx[i] === 2) {
      ok = ref.state.entry2.includes(page.rgb[i]);
      if (blink === null) blink = page.rgb[i];
      else if (blink !== page.rgb[i]) blinkMixed = true;
    } else ok = page.rgb[i] === ref.rgb[i];
    diff[i] = ok ? (ref.rgb[i] >> 2) & 0x3f3f3f : 0xff0000;
    if (!ok) {
      count++;
      first ??= `(${i % W}, ${Math.floor(i / W)}) page ${hex(page.rgb[i])}, reference ${hex(ref.rgb[i])} (entry ${ref.idx[i]})`;
    }
  }
  if (count === 0 && !blinkMixed) return '';
  if (quiet) return 'differs';
  fs.mkdirSync(resultsDir, { recursive: true });
  fs.writeFileSync(path.join(resultsDir, `${name}-page.png`), encodePng(page));
  fs.writeFileSync(path.join(resultsDir, `${name}-reference.png`), encodePng({ width: W, height: H, rgb: ref.rgb }));
  fs.writeFileSync(path.join(resultsDir, `${name}-diff.png`), encodePng({ width: W, height: H, rgb: diff }));
  return `${name}: ${count} pixels differ${blinkMixed ? ', entry 2 shows two colours at once' : ''}; first ${first} ` +
    `(pictures in ${resultsDir})`;
}

const hex = (v) => `#${v.toString(16).padStart(6, '0')}`;

// The palette indices of the page's screen against the reference's snap; '' when equal.
export function compareIndices(name, page, ref) {
  let count = 0, first = -1;
  for (let i = 0; i < W * H; i++) {
    if (page.idx[i] === ref.idx[i]) continue;
    if (first < 0) first = i;
    count++;
  }
  return count ? `${name}: ${count} pixels differ; first (${first % W}, ${Math.floor(first / W)}) page entry ` +
    `${page.idx[first]}, reference ${ref.idx[first]}` : '';
}

// Every snap of the reference's run against the page's picture of the same name (indices for
// the snaps of a phone).
export function assertSamePictures(tag, snaps, ref) {
  const faults = [];
  for (const [name, expected] of ref.snaps) {
    const got = snaps.get(name);
    const fault = !got ? `${tag}-${name}: no picture`
      : got.idx ? compareIndices(`${tag}-${name}`, got, expected) : comparePictures(`${tag}-${name}`, got, expected);
    if (fault) faults.push(fault);
  }
  assert.deepEqual(faults, []);
}
