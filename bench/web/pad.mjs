// A pad press against a tap on the same button (the stake's, before a deal) on a phone held
// upright, in Debian's chromium: the tone changes and new pictures of each, in ms after the
// press. Prints a table; run from the source folder after make web: node bench/web/pad.mjs
//   KK_WEB_DIR (default build-web), KK_ROUNDS presses of each (default 5)
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { launch, serve } from './lib/browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const rounds = Number(process.env.KK_ROUNDS ?? 5);
const waiting = (page) => page.evaluate(() => kk.whenWaiting());

// Logs each tone change and each new picture after the next pointerdown.
const record = () => {
    const log = { tones: [], pictures: [], down: 0 };
    const tone = KK.audio.tone.bind(KK.audio);
    KK.audio.tone = (hz) => {
        log.tones.push([hz, performance.now()]);
        tone(hz);
    };
    document.addEventListener('pointerdown', () => (log.down = performance.now()), { capture: true, once: true });
    let last = 0;
    const look = () => {
        const { index } = kk.picture();
        let h = 0;
        for (let i = 0; i < index.length; i += 7) h = (Math.imul(h, 31) + index[i]) | 0;
        if (h !== last) log.pictures.push([(last = h), performance.now()]);
        if (performance.now() - log.down < 1500 || !log.down) requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
    globalThis.padLog = log;
};

async function once(browser, url, how) {
    const context = await browser.newContext({ viewport: { width: 360, height: 740 }, hasTouch: true, isMobile: true });
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => globalThis.kk);
    await waiting(page);
    await page.locator('#pad .pad-item', { hasText: 'Aloita peli' }).tap();
    await waiting(page);
    await page.evaluate(record);
    if (how === 'pad') await page.locator('#pad .pad-button[data-id="9"]').tap();
    else {
        const box = await page.locator('#screen').boundingBox();
        await page.touchscreen.tap(box.x + (376.5 * box.width) / 640, box.y + (458.5 * box.height) / 480);
    }
    await page.waitForTimeout(1600);
    const log = await page.evaluate(() => {
        const l = globalThis.padLog;
        return { tones: l.tones.map(([hz, t]) => [hz, t - l.down]), pictures: l.pictures.map(([h, t]) => [h, t - l.down]) };
    });
    await context.close();
    return log;
}

// Runs the comparison; returns rows { what, value, aim } for the lead's table.
export async function benchPad({ webDir = path.resolve(root, process.env.KK_WEB_DIR ?? 'build-web'), browser } = {}) {
    const server = await serve(webDir);
    const own = browser ? null : await launch();
    const b = browser ?? own.browser;
    let worstTone = 0, worstPicture = 0, sameTones = true, samePictures = true;
    try {
        for (let r = 0; r < rounds; ++r) {
            const pad = await once(b, server.url, 'pad'), click = await once(b, server.url, 'click');
            sameTones &&= pad.tones.map(([hz]) => hz).join() === click.tones.map(([hz]) => hz).join();
            samePictures &&= pad.pictures.map(([h]) => h).join() === click.pictures.map(([h]) => h).join();
            pad.tones.forEach(([, t], i) => click.tones[i] && (worstTone = Math.max(worstTone, Math.abs(t - click.tones[i][1]))));
            pad.pictures.forEach(([, t], i) => click.pictures[i] && (worstPicture = Math.max(worstPicture, Math.abs(t - click.pictures[i][1]))));
        }
    } finally {
        await own?.browser.close();
        await server.stop();
    }
    return [
        { what: 'pad press against a tap: the same tones and pictures', value: `${sameTones && samePictures ? 'yes' : 'no'} (${rounds} rounds)`, aim: 'yes' },
        { what: 'pad press against a tap: tone changes, most apart', value: `${worstTone.toFixed(1)} ms`, aim: '≤ 5 ms' },
        { what: 'pad press against a tap: new pictures, most apart', value: `${worstPicture.toFixed(1)} ms`, aim: '≤ 5 ms (one frame is 16.7)' },
    ];
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
    for (const row of await benchPad()) console.log(`${row.what.padEnd(56)} ${row.value.padEnd(24)} aim ${row.aim}`);
}
