// The page's figures for training mode and the statistics, measured in Debian's chromium: the
// draw's wait with training on and the best hold held against training off, the training
// panel's wait after the draw key with a costly hold at stake 4, and "Tilastot" over a history
// of 10^4 hands (its first figures, and the player's waits while the rest is counted). Prints a
// table; not a test. Run from the source folder after make web and the native build:
//   node bench/web/training.mjs
//   KK_WEB_DIR (default build-web), KK_WEB_REFERENCE (default build/tests/web/web_reference),
//   KK_ROUNDS each figure's samples (default 9), KK_HANDS the history's hands (default 10000),
//   KK_ONLY a comma list of draw,panel,stats (default all)
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { launch, serve } from './lib/browser.mjs';
import { openGame, press, startGame } from './lib/game.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const webDir = path.resolve(root, process.env.KK_WEB_DIR ?? 'build-web');
const referenceTool = path.resolve(root, process.env.KK_WEB_REFERENCE ?? 'build/tests/web/web_reference');
const rounds = Number(process.env.KK_ROUNDS ?? 9);
const hands = Number(process.env.KK_HANDS ?? 10000);
const only = new Set((process.env.KK_ONLY ?? 'draw,panel,stats').split(','));
// At this second the deal at stakes 1 and 4 is two pairs with a 5 at position 4.
const seconds = 1_800_000_006;
const viewport = { width: 1280, height: 720 };

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (xs) => {
    const s = [...xs].sort((a, b) => a - b);
    return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const fmt = (xs) => `median ${median(xs).toFixed(1)} ms (${Math.min(...xs).toFixed(1)}-${Math.max(...xs).toFixed(1)})`;
const log = (...a) => console.error('training bench:', ...a);
const rows = [];
const row = (what, value, aim) => rows.push({ what, value, aim });

async function newGame(browser, url) {
    const context = await browser.newContext({ viewport });
    const page = await context.newPage();
    await openGame(page, url, { fixedSeconds: seconds });
    return { context, page };
}

const trainingOn = (page) => page.evaluate(() => document.getElementById('training').getAttribute('aria-pressed') === 'true');
const panelShown = (page) => page.evaluate(() => kk.picture().index[55 * 640 + 61] === 4);

// The draw with the best hold held: the wait from the draw key to the double-up offer, each
// hand then collected. Training on and off alternate hand by hand, in one page.
async function measureDraw(browser, url) {
    const { context, page } = await newGame(browser, url);
    await startGame(page);
    const waits = { on: [], off: [] };
    for (let i = 0; i < 2 * rounds; ++i) {
        if ((await trainingOn(page)) !== (i % 2 === 0)) await press(page, 'F2');
        await press(page, 'Space');
        await press(page, 'F1');
        await sleep(300);
        waits[i % 2 === 0 ? 'on' : 'off'].push(await press(page, 'Space'));
        await press(page, 'v');
    }
    await context.close();
    row('draw, best hold held, training on', fmt(waits.on), '');
    row('draw, best hold held, training off', fmt(waits.off), '');
    const extra = median(waits.on) - median(waits.off);
    row('training on costs the draw', `${extra.toFixed(1)} ms`, 'at most +10 ms');
}

// The panel at stake 4: the 5 alone held, the draw key, the panel's wait; Esc goes back and the
// same draw key stops again. First with the deal's count done, then right after the deal.
async function measurePanel(browser, url) {
    const { context, page } = await newGame(browser, url);
    await startGame(page);
    await press(page, 'F2');
    for (let i = 0; i < 3; ++i) await press(page, 'p');
    await press(page, 'Space');
    await sleep(1500);  // the deal's holds are counted in the first waits of hold selection
    await press(page, '4');
    const done = [];
    for (let i = 0; i < rounds; ++i) {
        done.push(await press(page, 'Space'));
        if (!(await panelShown(page))) throw new Error('no training panel after the draw key');
        await press(page, 'Escape');
    }
    row('panel after the draw key, stake 4, count done', fmt(done), 'within 50 ms');
    // Then hands whose draw key comes at the first wait after the deal; each hand is then
    // played with the best hold and collected.
    await press(page, 'Escape');
    await press(page, '4');
    const early = [];
    for (let i = 0; i < rounds; ++i) {
        if (i > 0) {
            await press(page, 'Space');
            await press(page, '4');
            early.push(await press(page, 'Space'));
            if (!(await panelShown(page))) throw new Error('no training panel after the draw key');
            await press(page, 'Escape');
            await press(page, '4');
        }
        await press(page, 'F1');
        await press(page, 'Space');
        await press(page, 'v');
    }
    row('panel after the draw key, stake 4, at once after the deal', fmt(early), '(for comparison)');
    await context.close();
}

// historia.csv of the given hands: the lines of one hand at each of ten seconds, repeated, as
// the native game writes them.
function historyOf(count) {
    const lines = [];
    let header = '';
    for (let k = 0; k < 10; ++k) {
        const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kk-bench-history-'));
        fs.copyFileSync(path.join(root, 'data/POKER.HLP'), path.join(dir, 'POKER.HLP'));
        execFileSync(referenceTool, ['--seconds', String(seconds + 100 * k), '--dir', dir, '--out', dir,
            'Space', 'Space', 'Space', 'Space', 'Space', 'Enter', 'Space', 'F1', 'Space', 'v'],
        { env: { ...process.env, TZ: 'UTC' } });
        const text = fs.readFileSync(path.join(dir, 'historia.csv'), 'utf8').split('\n').filter(Boolean);
        header = text[0];
        lines.push(...text.slice(1));
        fs.rmSync(dir, { recursive: true, force: true });
    }
    const out = [header];
    for (let i = 0; i < count; ++i) out.push(lines[i % lines.length]);
    return out.join('\n') + '\n';
}

const pending = (page) => page.evaluate(() => JSON.parse(UTF8ToString(Module._kk_stats_report(0))).pending);

// "Tilastot" over the history: the time from the tap to the first figures in the dialog, the
// time until every hand is counted, and the player's waits meanwhile against the same keys'
// waits before.
async function measureStats(browser, url) {
    const { context, page } = await newGame(browser, url);
    if (!(await page.evaluate(() => typeof Module._kk_stats_report === 'function'))) {
        row('Tilastot', 'not measured: this build has no kk_stats_report', '');
        return void (await context.close());
    }
    const csv = historyOf(hands);
    await page.evaluate((text) => FS.writeFile('/data/kultakuningas/historia.csv', text), csv);
    await startGame(page);
    const keys = [['deal', 'Space'], ['F1', 'F1'], ['draw', 'Space'], ['collect', 'v']];
    const before = Object.fromEntries(keys.map(([name]) => [name, []]));
    const during = Object.fromEntries(keys.map(([name]) => [name, []]));
    for (let i = 0; i < 3; ++i) for (const [name, k] of keys) before[name].push(await press(page, k));
    const first = await page.evaluate(() => {
        const t = performance.now();
        document.getElementById('stats').click();
        const shown = document.querySelectorAll('#report-body > *').length;
        return { ms: performance.now() - t, shown };
    });
    const openedAt = Date.now();
    const left = await pending(page);
    await page.keyboard.press('Escape');
    while ((await pending(page)) > 0 && Date.now() - openedAt < 300_000)
        for (const [name, k] of keys) during[name].push(await press(page, k));
    const countedMs = Date.now() - openedAt;
    await context.close();
    row(`Tilastot, ${hands} hands: first figures`, `${first.ms.toFixed(1)} ms (${first.shown} blocks, ${left} hands pending)`, 'within 1 s');
    row('  the rest counted, while playing', `${(countedMs / 1000).toFixed(1)} s`, '');
    for (const [name] of keys) {
        if (!during[name].length) continue;
        const grew = Math.max(...during[name]) - Math.max(...before[name]);
        row(`  ${name}: before / while counting`, `${fmt(before[name])} / ${fmt(during[name])}`, '');
        row(`  ${name}: the longest wait grew by`, `${grew.toFixed(1)} ms`, 'at most 50 ms');
    }
}

async function main() {
    const server = await serve(webDir);
    const { browser } = await launch();
    try {
        for (const [name, measure] of [['draw', measureDraw], ['panel', measurePanel], ['stats', measureStats]]) {
            if (!only.has(name)) continue;
            log(name);
            await measure(browser, server.url);
        }
    } finally {
        await browser.close();
        server.stop();
    }
    const width = Math.max(...rows.map((r) => r.what.length));
    for (const r of rows) console.log(`${r.what.padEnd(width)}  ${r.value}${r.aim ? `  [aim: ${r.aim}]` : ''}`);
}

await main();
