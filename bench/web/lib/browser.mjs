// What the benchmarks run the page in: the folder served on 127.0.0.1, Debian's chromium
// through playwright-core (headless, or headed under an Xvfb of our own), and the waits of the
// game driven by keys.
import { spawn } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import net from 'node:net';
import { chromium } from 'playwright-core';

import { descendants } from './proctree.mjs';

// The benchmarks' own ports and X displays, beside the other engineers' ranges.
const ports = [8620, 8629];
const displays = [80, 89];

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function portFree(port) {
    return new Promise((resolve) => {
        const s = net.createServer();
        s.once('error', () => resolve(false));
        s.listen(port, '127.0.0.1', () => s.close(() => resolve(true)));
    });
}

async function answers(url) {
    try {
        const r = await fetch(url);
        await r.arrayBuffer();
        return r.ok;
    } catch {
        return false;
    }
}

// Serves the folder as make web-run does, with Python's http.server, on the first free port
// of ours. Returns { url, stop }.
export async function serve(folder) {
    for (let port = ports[0]; port <= ports[1]; ++port) {
        if (!(await portFree(port))) continue;
        const child = spawn('python3', ['-m', 'http.server', '--bind', '127.0.0.1', String(port)], {
            cwd: folder,
            stdio: 'ignore',
        });
        const url = `http://127.0.0.1:${port}/`;
        for (let i = 0; i < 100 && child.exitCode === null; ++i) {
            if (await answers(url)) {
                return {
                    url,
                    stop: () => {
                        child.kill('SIGTERM');
                    },
                };
            }
            await sleep(50);
        }
        child.kill('SIGTERM');
    }
    throw new Error(`no free port in ${ports[0]}-${ports[1]} for the page`);
}

// An Xvfb of our own on the first free display of ours. Returns { display, stop }.
export async function startXvfb(screen = '1280x1024x24') {
    for (let n = displays[0]; n <= displays[1]; ++n) {
        if (existsSync(`/tmp/.X${n}-lock`) || existsSync(`/tmp/.X11-unix/X${n}`)) continue;
        const child = spawn('Xvfb', [`:${n}`, '-screen', '0', screen, '-nolisten', 'tcp'], { stdio: 'ignore' });
        for (let i = 0; i < 100 && child.exitCode === null; ++i) {
            if (existsSync(`/tmp/.X11-unix/X${n}`)) {
                await sleep(100);
                return {
                    display: `:${n}`,
                    stop: async () => {
                        child.kill('SIGTERM');
                        while (child.exitCode === null && child.signalCode === null) await sleep(20);
                    },
                };
            }
            await sleep(50);
        }
        child.kill('SIGTERM');
    }
    throw new Error(`no free X display in :${displays[0]}-:${displays[1]}`);
}

export const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';

// Chromium without the background work that would reach out to the network or wake it up.
export const quietFlags = [
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
];

// A fresh chromium: headless, or headed on the X display given. Playwright gives it a new
// profile folder of its own (and removes it on close); each new context starts with a cold
// cache. Returns { browser, pid }, pid the root of its process tree: this process's child
// that the launch started.
export async function launch({ display = null } = {}) {
    const headless = display === null;
    const env = { ...process.env };
    if (display) env.DISPLAY = display;
    const before = new Set(childrenOf(process.pid));
    const browser = await chromium.launch({
        executablePath: chromiumPath,
        headless,
        args: headless ? ['--headless', ...quietFlags] : quietFlags,
        env,
    });
    const started = childrenOf(process.pid).filter((p) => !before.has(p));
    if (started.length !== 1) throw new Error(`cannot tell the browser's process among ${started}`);
    return { browser, pid: started[0] };
}

function childrenOf(pid) {
    return descendants(pid).filter((p) => {
        try {
            return readFileSync(`/proc/${p}/stat`, 'utf8').split(') ')[1].split(' ')[1] === String(pid);
        } catch {
            return false;
        }
    });
}
