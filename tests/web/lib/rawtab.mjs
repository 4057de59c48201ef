// Chromium over its DevTools pipe with no Playwright between, for what Playwright hides: it keeps
// every page it attaches to visible, so a tab hidden behind another is driven through this.
import { spawn } from 'node:child_process';
import { chromiumPath, scratchDir } from './harness.mjs';

// Starts a headless chromium with a fresh profile. Returns { send(method, params, sessionId), close() }.
export async function rawBrowser() {
  const args = ['--headless', '--remote-debugging-pipe', '--disable-gpu', '--no-first-run', '--disable-sync',
    '--disable-background-networking', '--disable-component-update',
    ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), `--user-data-dir=${scratchDir('raw')}`, 'about:blank'];
  // The browser reads commands on fd 3 and writes answers on fd 4, each ended by a NUL.
  const child = spawn(chromiumPath(), args, { stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe'] });
  const pending = new Map();
  let id = 0, buffer = '';
  child.stdio[4].on('data', (d) => {
    buffer += d.toString();
    for (let end; (end = buffer.indexOf('\0')) >= 0; buffer = buffer.slice(end + 1)) {
      const m = JSON.parse(buffer.slice(0, end));
      const p = pending.get(m.id);
      if (!p) continue;
      pending.delete(m.id);
      if (m.error) p.reject(new Error(`${p.method}: ${m.error.message}`));
      else p.resolve(m.result);
    }
  });
  const send = (method, params = {}, sessionId = undefined) => new Promise((resolve, reject) => {
    pending.set(++id, { resolve, reject, method });
    child.stdio[3].write(JSON.stringify({ id, method, params, ...(sessionId ? { sessionId } : {}) }) + '\0');
  });
  const close = async () => {
    await send('Browser.close').catch(() => {});
    while (child.exitCode === null && child.signalCode === null) await new Promise((r) => setTimeout(r, 20));
  };
  await send('Browser.getVersion');
  return { send, close };
}

// A new tab in front at url. Returns { targetId, evaluate(expression), key(name) }.
export async function rawTab(browser, url) {
  const { targetId } = await browser.send('Target.createTarget', { url });
  const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
  const evaluate = async (expression) => {
    const r = await browser.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true }, sessionId);
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description ?? r.exceptionDetails.text}`);
    return r.result.value;
  };
  const keys = { Space: [' ', 32], Enter: ['\r', 13] };
  const key = async (name) => {
    const [text, code] = keys[name];
    const k = { key: name === 'Space' ? ' ' : name, code: name, windowsVirtualKeyCode: code };
    await browser.send('Input.dispatchKeyEvent', { type: 'keyDown', ...k, text }, sessionId);
    await browser.send('Input.dispatchKeyEvent', { type: 'keyUp', ...k }, sessionId);
  };
  return { targetId, evaluate, key };
}
