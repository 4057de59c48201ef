// Chromium driven over its DevTools pipe with no Playwright between: Playwright keeps every
// page it attaches to visible (its focus emulation), so a tab that should be hidden behind
// another is measured through this instead.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { chromiumPath, quietFlags } from './browser.mjs';

// Chromium refuses to start as root with its sandbox; a user keeps it.
const flags = [
    ...quietFlags,
    ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
    '--no-default-browser-check',
    '--remote-debugging-pipe',
];

// Starts chromium (headless, or headed on the display given) with a fresh profile. Returns
// { pid, send(method, params, sessionId), close() }.
export async function rawLaunch({ display = null } = {}) {
    const profile = mkdtempSync(path.join(os.tmpdir(), 'kk-bench-web-raw-'));
    const env = { ...process.env };
    if (display) env.DISPLAY = display;
    const args = [...(display ? [] : ['--headless']), ...flags, `--user-data-dir=${profile}`, 'about:blank'];
    // The pipe: the browser reads commands on fd 3 and writes answers on fd 4, NUL-separated.
    const child = spawn(chromiumPath, args, { env, stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe'] });
    const pending = new Map();
    let id = 0;
    let buffer = '';
    child.stdio[4].on('data', (d) => {
        buffer += d.toString();
        let end;
        while ((end = buffer.indexOf('\0')) >= 0) {
            const m = JSON.parse(buffer.slice(0, end));
            buffer = buffer.slice(end + 1);
            const p = pending.get(m.id);
            if (!p) continue;
            pending.delete(m.id);
            if (m.error) p.reject(new Error(`${p.method}: ${m.error.message}`));
            else p.resolve(m.result);
        }
    });
    const send = (method, params = {}, sessionId = undefined) =>
        new Promise((resolve, reject) => {
            const message = { id: ++id, method, params };
            if (sessionId) message.sessionId = sessionId;
            pending.set(id, { resolve, reject, method });
            child.stdio[3].write(JSON.stringify(message) + '\0');
        });
    const close = async () => {
        try {
            await send('Browser.close');
        } catch {
            // it may be gone already
        }
        while (child.exitCode === null && child.signalCode === null) await new Promise((r) => setTimeout(r, 20));
        rmSync(profile, { recursive: true, force: true });
    };
    await send('Browser.getVersion');
    return { pid: child.pid, send, close };
}

// A new tab in front at url, attached. Returns { targetId, sessionId, evaluate(expression) }.
export async function openTab(browser, url) {
    const { targetId } = await browser.send('Target.createTarget', { url });
    const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
    const evaluate = async (expression) => {
        const r = await browser.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true }, sessionId);
        if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.text}`);
        return r.result.value;
    };
    return { targetId, sessionId, evaluate };
}

const keys = {
    Space: { key: ' ', code: 'Space', windowsVirtualKeyCode: 32, text: ' ' },
    Enter: { key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13, text: '\r' },
};

// A key typed into the tab, then the program's next wait.
export async function typeKey(browser, tab, name) {
    const k = keys[name];
    await browser.send('Input.dispatchKeyEvent', { type: 'keyDown', ...k }, tab.sessionId);
    await browser.send('Input.dispatchKeyEvent', { type: 'keyUp', key: k.key, code: k.code, windowsVirtualKeyCode: k.windowsVirtualKeyCode }, tab.sessionId);
    await tab.evaluate('kk.whenWaiting()');
}
