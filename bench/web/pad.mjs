// A pad press against a tap on the same button (the stake's, before a deal) on a phone held
// upright, in Debian's chromium: presses of each kind taken in turn in one page, each followed
// by its sweep of tones and its pictures. Compares the tones (their heights, their steps as the
// program stamped them, the first one's delay after the press) and the pictures (the same ones,
// the same frames after the press). Prints a table; run from the source folder after make web:
//   node bench/web/pad.mjs      KK_WEB_DIR (default build-web), KK_ROUNDS presses of each (default 10)
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { launch, serve } from './lib/browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
// Presses of each kind, a multiple of the five stakes.
const stakes = 5;
const rounds = stakes * Math.max(1, Math.round(Number(process.env.KK_ROUNDS ?? 10) / stakes));
const waiting = (page) => page.evaluate(() => kk.whenWaiting());
const median = (xs) => {
    const s = [...xs].sort((a, b) => a - b);
    return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

// From now on, logs each tone change (its height, when it was asked, its program stamp) and each
// new picture (a hash, the frame it came in) after the latest pointerdown.
const record = () => {
    const log = { presses: [] };
    const tone = KK.audio.tone.bind(KK.audio);
    KK.audio.tone = (hz, atMs) => {
        log.presses.at(-1)?.tones.push([hz, performance.now(), atMs]);
        tone(hz, atMs);
    };
    document.addEventListener('pointerdown', () => log.presses.push({ down: performance.now(), tones: [], pictures: [] }),
        { capture: true });
    let last = 0, frame = 0;
    const look = () => {
        ++frame;
        const { index } = kk.picture();
        let h = 0;
        for (let i = 0; i < index.length; i += 7) h = (Math.imul(h, 31) + index[i]) | 0;
        const p = log.presses.at(-1);
        if (p && p.frame === undefined) p.frame = frame - 1;  // the frame the press came in
        if (h !== last && p) p.pictures.push([h, frame - p.frame]);
        last = h;
        requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
    globalThis.padLog = log;
};

// Each press as { tones: heights, steps: stamp differences, first: delay, pictures, frames }.
function summary(p) {
    const stamps = p.tones.map(([, , at]) => at);
    return {
        tones: p.tones.map(([hz]) => hz).join(),
        steps: stamps.slice(1).map((t, i) => t - stamps[i]),
        first: p.tones.length ? p.tones[0][1] - p.down : NaN,
        pictures: p.pictures.map(([h]) => h).join(),
        frames: p.pictures.length ? p.pictures[0][1] : NaN,
    };
}

async function presses(browser, url) {
    const context = await browser.newContext({ viewport: { width: 360, height: 740 }, hasTouch: true, isMobile: true });
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => globalThis.kk);
    await waiting(page);
    await page.locator('#pad .pad-item', { hasText: 'Aloita peli' }).tap();
    await waiting(page);
    await page.evaluate(record);
    const box = await page.locator('#screen').boundingBox();
    const order = [];
    // The stake runs 1..5 and round again: five pad presses, then five taps on the same stakes.
    for (let r = 0; r < 2 * rounds; ++r) {
        const how = Math.floor(r / stakes) % 2 ? 'tap' : 'pad';
        order.push(how);
        if (how === 'pad') await page.locator('#pad .pad-button[data-id="9"]').tap();
        else await page.touchscreen.tap(box.x + (376.5 * box.width) / 640, box.y + (458.5 * box.height) / 480);
        await page.waitForTimeout(900);
        await waiting(page);
    }
    const log = await page.evaluate(() => globalThis.padLog.presses);
    await context.close();
    return log.map((p, i) => ({ how: order[i], ...summary(p) }));
}

// Runs the comparison; returns rows { what, value, aim, met } for the lead's table.
export async function benchPad({ webDir = path.resolve(root, process.env.KK_WEB_DIR ?? 'build-web'), browser } = {}) {
    const server = await serve(webDir);
    const own = browser ? null : await launch();
    let all;
    try {
        all = await presses(browser ?? own.browser, server.url);
    } finally {
        await own?.browser.close();
        await server.stop();
    }
    const pad = all.filter((p) => p.how === 'pad'), tap = all.filter((p) => p.how === 'tap');
    // The i-th pad press and the i-th tap change the same stake to the same next one.
    const same = pad.every((p, i) => tap[i] && p.tones === tap[i].tones && p.pictures === tap[i].pictures);
    let worstStep = 0;
    pad.forEach((p, i) => p.steps.forEach((s, k) => (worstStep = Math.max(worstStep, Math.abs(s - (tap[i]?.steps[k] ?? s))))));
    const firstGap = Math.abs(median(pad.map((p) => p.first)) - median(tap.map((p) => p.first)));
    const framesPad = median(pad.map((p) => p.frames)), framesTap = median(tap.map((p) => p.frames));
    const range = (xs) => `${Math.min(...xs).toFixed(1)}..${Math.max(...xs).toFixed(1)}`;
    return [
        { what: 'pad press against a tap: the same tones and pictures', value: `${same ? 'yes' : 'no'} (${rounds} of each)`, aim: 'yes', met: same },
        { what: 'pad press against a tap: steps of the sweep, most apart', value: `${worstStep.toFixed(2)} ms`, aim: '<= 5 ms', met: worstStep <= 5 },
        {
            what: 'pad press against a tap: first tone after the press, medians apart',
            value: `${firstGap.toFixed(1)} ms`, aim: '<= 5 ms', met: firstGap <= 5,
            detail: `pad ${range(pad.map((p) => p.first))} ms, tap ${range(tap.map((p) => p.first))} ms`,
        },
        {
            what: 'pad press against a tap: frames to the first new picture',
            value: `${framesPad} / ${framesTap}`, aim: 'the same', met: framesPad === framesTap,
            detail: `pad ${pad.map((p) => p.frames).join(',')}; tap ${tap.map((p) => p.frames).join(',')}`,
        },
    ];
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
    for (const row of await benchPad())
        console.log(`${row.what.padEnd(66)} ${String(row.value).padEnd(22)} aim ${row.aim}${row.detail ? `  (${row.detail})` : ''}`);
}
