// The page's reports measured in Debian's chromium: "Tilastot" over a long historia.csv (the
// file's own figures, and the deals counted on in the waits) and the player's waits while that
// count runs, beside the same waits without it, and "Strategia" in hold selection.
//   node bench/web/reports.mjs [historia.csv]   (KK_WEB_DIR: the built page, default build-web)
// Without a file, one of 10,000 hands is written by build/bench/history_bench.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { launch, serve } from './lib/browser.mjs';
import { openGame } from './lib/game.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const webDir = path.resolve(root, process.env.KK_WEB_DIR ?? 'build-web');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const max = (xs) => Math.max(...xs);

function historyFile() {
    if (process.argv[2]) return readFileSync(process.argv[2], 'latin1');
    const dir = mkdtempSync(path.join(os.tmpdir(), 'kk-reports-'));
    execFileSync(path.join(root, 'build/bench/history_bench'), ['10000', dir], { stdio: 'ignore' });
    return readFileSync(path.join(dir, 'historia.csv'), 'latin1');
}

// The statistics' call in the page: its milliseconds and what it gave.
async function statsCall(page, restart) {
    return page.evaluate((restart) => {
        const start = performance.now();
        // Not ccall: while the program sleeps, emscripten 3.1's ccall answers with a promise that
        // resolves only when main returns.
        const json = Module.UTF8ToString(Module._kk_stats_report(restart));
        const report = JSON.parse(json);
        return { ms: performance.now() - start, pending: report.pending, blocks: report.blocks.length };
    }, restart);
}

// From a key's event to the first frame that shows a change after it: the wait a player sees,
// which kk.whenWaiting cannot give while the count's slices keep the program from idling.
async function keyToFrame(page, key) {
    await page.evaluate(() => {
        globalThis.__kkFrames = kk.stats().frames;
        addEventListener('keydown', () => (globalThis.__kkKeyAt = performance.now()), { capture: true, once: true });
    });
    await page.keyboard.press(key);
    return page.evaluate(
        () =>
            new Promise((resolve) => {
                const look = () => {
                    if (kk.stats().frames > globalThis.__kkFrames) resolve(performance.now() - globalThis.__kkKeyAt);
                    else requestAnimationFrame(look);
                };
                look();
            }),
    );
}

// The tasks of the page longer than 50 ms from now on, as the browser reports them.
const watchLongTasks = (page) =>
    page.evaluate(() => {
        globalThis.__kkLong = [];
        new PerformanceObserver((l) => globalThis.__kkLong.push(...l.getEntries().map((e) => e.duration))).observe({
            type: 'longtask',
        });
    });

const text = historyFile();
const server = await serve(webDir);
const { browser } = await launch();
try {
    const page = await browser.newPage();
    await openGame(page, server.url, { fixedSeconds: 1798192800 });
    const menu = [];
    for (let i = 0; i < 6; ++i) menu.push(await keyToFrame(page, 'Space'));
    await page.evaluate((bytes) => {
        FS.writeFile('/data/kultakuningas/historia.csv', Uint8Array.from(bytes, (c) => c.charCodeAt(0)));
    }, text);
    await watchLongTasks(page);
    const first = await statsCall(page, 1);
    console.log(`Tilastot over ${text.split('\n').length - 2} lines: first answer in ${first.ms.toFixed(1)} ms, ` +
                `${first.pending} deals to count`);
    const menuCounting = [];
    for (let i = 0; i < 6; ++i) menuCounting.push(await keyToFrame(page, 'Space'));
    console.log(`title menu's Space to its frame: longest ${max(menu).toFixed(1)} ms without the count, ` +
                `${max(menuCounting).toFixed(1)} ms while counting`);
    const before = await statsCall(page, 0);
    await sleep(10000);
    const after = await statsCall(page, 0);
    console.log(`the count at the title: ${((before.pending - after.pending) / 10).toFixed(1)} deals a second ` +
                `(${after.pending} to go); a later call ${after.ms.toFixed(1)} ms`);
    const long = await page.evaluate(() => globalThis.__kkLong);
    console.log(`tasks over 50 ms while counting: ${long.length}${long.length ? ', longest ' + max(long).toFixed(1) + ' ms' : ''}`);
    const strategy = await page.evaluate(() => {
        const start = performance.now();
        const r = JSON.parse(Module.UTF8ToString(Module._kk_strategy_report()));
        return { ms: performance.now() - start, rows: r.blocks[2].rows.length };
    });
    console.log(`Strategia: ${strategy.ms.toFixed(1)} ms (${strategy.rows} lines)`);
    // Hold selection: F1 soon after the deal (the best hold's count still under way) to its
    // frame, while the statistics count and in a page without them.
    const holds = async (p, first) => {
        for (let i = 0; i < first; ++i) await keyToFrame(p, 'Space');
        await keyToFrame(p, 'Enter');
        const f1 = [];
        for (let hand = 0; hand < 4; ++hand) {
            await p.keyboard.press('Space');
            await sleep(1500);  // the deal's animation
            f1.push(await keyToFrame(p, 'F1'));
            await p.keyboard.press('Space');
            await sleep(2500);  // the draw, and the collection of a win if any
        }
        return max(f1);
    };
    const counting = await holds(page, 5);
    const quiet = await browser.newPage();
    await openGame(quiet, server.url, { fixedSeconds: 1798192800 });
    const alone = await holds(quiet, 5);
    console.log(`F1 in hold selection to its frame: longest ${counting.toFixed(1)} ms while counting, ` +
                `${alone.toFixed(1)} ms without`);
} finally {
    await browser.close();
    server.stop();
}
