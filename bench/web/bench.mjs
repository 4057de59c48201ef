// The page's figures beside their aims, measured in Debian's chromium on this machine: the
// bytes it loads, its start, the browser's CPU at rest against a blank page (headless and
// headed), a blink's script time, the player's waits against the window's, its memory and the
// frames of a deal. Prints a table and writes it as JSON. Run by make bench-web; set
//   KK_WEB_DIR      the built page (default build-web)
//   KK_BENCH_OUT    the JSON file (default build/bench-web.json)
//   KK_NATIVE_BUILD the native build with bench/web/window_waits and bench/frame_bench
//                   (default build)
//   KK_CPU_SECONDS  each CPU window (default 10), KK_CPU_ROUNDS rounds of them (default 3)
//   KK_STARTS       fresh starts, cold and warm each (default 7)
//   KK_CPU_MODES    headless,headed (default both)
//   KK_ONLY         a comma list of sections to run: size,start,cpu,waits,pad,playing (default all)
//   KK_BEFORE_WEB_DIR another page, set beside the window too in the playing section
import { spawn } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

import { launch, serve, startXvfb } from './lib/browser.mjs';
import { benchPad } from './pad.mjs';
import { benchPlaying } from './playing.mjs';
import { openGame, playHand, press, startGame, stats } from './lib/game.mjs';
import { busiestKinds, treeCpu } from './lib/proctree.mjs';
import { openTab, rawLaunch, typeKey } from './lib/rawcdp.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const webDir = path.resolve(root, process.env.KK_WEB_DIR ?? 'build-web');
const nativeBuild = path.resolve(root, process.env.KK_NATIVE_BUILD ?? 'build');
const outFile = path.resolve(root, process.env.KK_BENCH_OUT ?? 'build/bench-web.json');
const cpuSeconds = Number(process.env.KK_CPU_SECONDS ?? 10);
const cpuRounds = Number(process.env.KK_CPU_ROUNDS ?? 3);
const starts = Number(process.env.KK_STARTS ?? 7);
const only = new Set((process.env.KK_ONLY ?? 'size,start,cpu,waits,pad,playing').split(','));
// The second whose deals both sides play: at it, each hand of the script pays nothing.
const fixedSeconds = Number(process.env.KK_FIXED_TIME ?? 1798192800);
// A laptop's browser window; the canvas then shows the picture at a scale that is no whole one.
const viewport = { width: 1280, height: 720 };

// Waits before a CPU window: a browser is busy for some seconds after it starts (its profile,
// its services), and a page for some seconds after the game starts (V8 compiles the
// WebAssembly's hot functions again, optimised, in the background). About 30 s after it starts,
// chromium's renderer works in its thread pool for some seconds, whatever the page (1.5 % of a
// core for 4 s and a tail of 0.2 % here, a blank or a minimal page alike): every window comes
// after it, or it would fall on one row and not the others.
const settleAfterLaunch = 45000;
const settleAfterStart = 8000;
// After a deal the page's sound plays on for a while (its context sleeps after two seconds of
// silence): the first soundTail seconds of hold selection are measured on their own, and hold
// selection at rest from settleAfterSound ms after the deal.
const soundTail = 4;
const settleAfterSound = 8000;

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (xs) => {
    const s = [...xs].sort((a, b) => a - b);
    return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const range = (xs) => [Math.min(...xs), Math.max(...xs)];
const log = (...a) => console.error('bench-web:', ...a);

// The table's rows: what, the figure, the aim, whether it is met, and how it was had.
const rows = [];
function row(what, value, unit, aim, met, note = '') {
    rows.push({ what, value, unit, aim, met, note });
}

// ---- 1. the bytes of the start ---------------------------------------------------------

async function measureSize(server) {
    const { browser } = await launch();
    const context = await browser.newContext({ viewport });
    const page = await context.newPage();
    const files = new Map();
    page.on('response', (r) => {
        const u = new URL(r.url());
        if (u.origin + '/' === server.url) files.set(u.pathname, r.request().resourceType());
    });
    await openGame(page, server.url);
    await sleep(1000); // the manifest and the icon come after the title
    await browser.close();
    const list = [];
    for (const [name, type] of files) {
        const file = path.join(webDir, name === '/' ? 'index.html' : decodeURIComponent(name));
        const bytes = readFileSync(file);
        list.push({ name, type, raw: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length });
    }
    const raw = list.reduce((a, f) => a + f.raw, 0);
    const gz = list.reduce((a, f) => a + f.gzip, 0);
    const names = list.map((f) => `${f.name} ${(f.raw / 1024).toFixed(0)}/${(f.gzip / 1024).toFixed(0)} KB`);
    row('bytes loaded on start, raw', raw / 1024, 'KB', '<= 360 KB', raw <= 360 * 1024, names.join(', '));
    row('bytes loaded on start, gzip -9', gz / 1024, 'KB', '<= 140 KB', gz <= 140 * 1024, `${list.length} files`);
    return { files: list, raw, gzip: gz };
}

// ---- 2. the start ----------------------------------------------------------------------

// The page's own figures of one start, in ms from the start of the navigation.
async function startFigures(page) {
    return page.evaluate(() => {
        const s = kk.stats();
        const mark = (name) => performance.getEntriesByName(name)[0]?.startTime ?? null;
        return {
            firstPicture: s.firstFrameAt,
            complete: s.firstWaitAt,
            markFirstPicture: mark('kk-first-picture'),
            markComplete: mark('kk-title-complete'),
        };
    });
}

async function measureStart(server) {
    const { browser } = await launch();
    const cold = [];
    const warm = [];
    for (let i = 0; i < starts; ++i) {
        const context = await browser.newContext({ viewport });
        const first = await context.newPage();
        await openGame(first, server.url);
        cold.push(await startFigures(first));
        await sleep(500); // the service worker installs
        await first.close();
        const again = await context.newPage();
        await openGame(again, server.url);
        warm.push(await startFigures(again));
        await context.close();
    }
    await browser.close();
    for (const [name, runs] of [
        ['cold', cold],
        ['warm', warm],
    ]) {
        const first = runs.map((r) => r.firstPicture);
        const complete = runs.map((r) => r.complete);
        const [f0, f1] = range(first);
        const [c0, c1] = range(complete);
        row(`first title picture, ${name} cache`, median(first), 'ms', '<= 250 ms', median(first) <= 250,
            `median of ${runs.length} fresh contexts; range ${f0.toFixed(0)}..${f1.toFixed(0)}`);
        row(`complete title, ${name} cache`, median(complete), 'ms', '<= 400 ms', median(complete) <= 400,
            `range ${c0.toFixed(0)}..${c1.toFixed(0)}`);
    }
    return { cold, warm };
}

// ---- 3. and 4. the browser at rest, and a blink ----------------------------------------

// What the browser itself spends on a page that changes a button's worth of a canvas of the
// game's size once every blink phase (375 ms) and does nothing else: the least a blinking
// wait can cost in this browser, whoever draws the blink.
const framePacePage = `<!doctype html><body style="margin:0;background:#000">
<canvas id="c" width="896" height="672" style="display:block"></canvas><script>
const c = document.getElementById('c').getContext('2d', { alpha: false });
c.fillStyle = '#0a0';
c.fillRect(0, 0, 896, 672);
const button = c.createImageData(120, 50);
let lit = 0;
setInterval(() => requestAnimationFrame(() => {
    lit ^= 1;
    button.data.fill(lit ? 255 : 60);
    c.putImageData(button, 700, 600);
}), 375);
</script></body>`;

async function metrics(cdp) {
    const m = {};
    for (const { name, value } of (await cdp.send('Performance.getMetrics')).metrics) m[name] = value;
    return m;
}

// One round in one browser: a blank page, the minimal blinking page, the wait before a deal
// (with the blinks' own figures), hold selection, a blank page and the minimal blinking page
// again. The floor is taken both before and after the game, so that what the browser does
// less or more as it has run longer counts on both sides alike.
async function restRound(server, display) {
    const { browser, pid } = await launch({ display });
    const context = await browser.newContext({ viewport });
    const page = await context.newPage();
    const cpu = async (settleMs = 2000) => {
        await sleep(settleMs);
        return treeCpu(pid, cpuSeconds);
    };
    const r = {};
    await page.goto('about:blank');
    r.blankBefore = await cpu(settleAfterLaunch);
    await page.setContent(framePacePage);
    r.framePace = await cpu();
    await openGame(page, server.url);
    await startGame(page);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    await sleep(settleAfterStart);
    const s0 = await stats(page);
    const m0 = await metrics(cdp);
    r.beforeDeal = await treeCpu(pid, cpuSeconds);
    const s1 = await stats(page);
    const m1 = await metrics(cdp);
    const frames = s1.frames - s0.frames;
    r.blink = {
        frames,
        convertMsPerFrame: (s1.convertMs - s0.convertMs) / frames,
        scriptMsPerFrame: ((m1.ScriptDuration - m0.ScriptDuration) * 1000) / frames,
        taskMsPerFrame: ((m1.TaskDuration - m0.TaskDuration) * 1000) / frames,
        maxFrameMs: s1.maxFrameMs,
    };
    await press(page, 'Space');
    r.afterDeal = await treeCpu(pid, soundTail);
    await sleep(settleAfterSound - soundTail * 1000);
    const hf = (await stats(page)).frames;
    r.holds = await treeCpu(pid, cpuSeconds);
    r.holdsFrames = (await stats(page)).frames - hf;
    await page.goto('about:blank');
    r.blankAfter = await cpu();
    await page.setContent(framePacePage);
    r.framePaceAfter = await cpu();
    await browser.close();
    return r;
}

// The game's tab hidden behind a blank one in hold selection, in a browser of its own driven
// without Playwright, which keeps its pages visible: the blank tab alone, the game in view,
// the game hidden, and whether it is back in view and answers a key after.
async function hiddenRound(server, display) {
    const b = await rawLaunch({ display });
    const r = {};
    try {
        await sleep(settleAfterLaunch);
        r.blank = await treeCpu(b.pid, cpuSeconds);
        const game = await openTab(b, server.url);
        await game.evaluate('new Promise((r) => { const t = () => (globalThis.kk ? kk.whenWaiting().then(r) : setTimeout(t, 20)); t(); })');
        for (let i = 0; i < 5; ++i) await typeKey(b, game, 'Space');
        await typeKey(b, game, 'Enter');
        await sleep(settleAfterStart);
        await typeKey(b, game, 'Space');
        r.afterDeal = await treeCpu(b.pid, soundTail);
        await sleep(settleAfterSound - soundTail * 1000);
        r.visible = await treeCpu(b.pid, cpuSeconds);
        const front = await openTab(b, 'about:blank');
        r.state = await game.evaluate('document.visibilityState');
        await sleep(5000); // the work a page does as it goes to the background passes
        const f0 = await game.evaluate('kk.stats().frames');
        r.hidden = await treeCpu(b.pid, cpuSeconds);
        r.hiddenFrames = (await game.evaluate('kk.stats().frames')) - f0;
        await b.send('Target.activateTarget', { targetId: game.targetId });
        await b.send('Target.closeTarget', { targetId: front.targetId });
        await sleep(300);
        r.stateAfter = await game.evaluate('document.visibilityState');
        await typeKey(b, game, 'Space'); // no card held: the game takes the key and waits again
        r.answered = true;
        await b.send('Target.closeTarget', { targetId: game.targetId });
        await sleep(2000);
        r.blankAfter = await treeCpu(b.pid, cpuSeconds);
    } finally {
        await b.close();
    }
    return r;
}

async function measureRest(server) {
    const result = {};
    for (const mode of (process.env.KK_CPU_MODES ?? 'headless,headed').split(',')) {
        const x = mode === 'headed' ? await startXvfb() : null;
        const rounds = [];
        const hidden = [];
        try {
            for (let i = 0; i < cpuRounds; ++i) {
                log(`CPU at rest, ${mode}, round ${i + 1} of ${cpuRounds}`);
                rounds.push(await restRound(server, x?.display ?? null));
                hidden.push(await hiddenRound(server, x?.display ?? null));
            }
        } finally {
            if (x) await x.stop();
        }
        result[mode] = { rounds, hidden };
        const pct = (k) => rounds.flatMap((r) => (k === 'framePace' ? [r.framePace, r.framePaceAfter] : [r[k]]).map((w) => w.percent));
        const blank = rounds.flatMap((r) => [r.blankBefore.percent, r.blankAfter.percent]);
        const b = median(blank);
        const [b0, b1] = range(blank);
        row(`browser at rest, blank page, ${mode}`, b, '% core', '(reference)', null,
            `median of ${blank.length} windows of ${cpuSeconds} s; range ${b0.toFixed(2)}..${b1.toFixed(2)}`);
        // The waits against the minimal blinking page (the browser's floor for a blink), and
        // against the blank page beside it.
        const floorPct = median(pct('framePace'));
        for (const [key, name] of [
            ['framePace', 'a minimal page changing a button every 375 ms (the floor of a blink)'],
            ['beforeDeal', 'wait before a deal'],
            ['afterDeal', `hold selection, its first ${soundTail} s (the deal's sound fading)`],
            ['holds', `hold selection, from ${settleAfterSound / 1000} s after the deal`],
        ]) {
            const v = pct(key);
            const [v0, v1] = range(v);
            const reference = key === 'framePace' || key === 'afterDeal';
            const more = reference ? median(v) - b : median(v) - floorPct;
            const against = reference ? 'more than blank' : 'more than the minimal blinking page';
            row(`browser at rest, ${name}, ${mode}: ${against}`, more, '% core',
                reference ? '(reference)' : '<= 0.3 % core', reference ? null : more <= 0.3,
                `${median(v).toFixed(2)} % (range ${v0.toFixed(2)}..${v1.toFixed(2)}) vs blank ${b.toFixed(2)} % ` +
                    `(${(median(v) - b).toFixed(2)} more), minimal blinking page ${floorPct.toFixed(2)} %; ${busiestKinds(rounds[0][key])}` +
                    (key === 'holds' ? `; ${rounds.map((r) => r.holdsFrames).join('/')} frames` : ''));
        }
        // The same hold selection without Playwright, then hidden behind a blank tab.
        const hb = median(hidden.flatMap((r) => [r.blank.percent, r.blankAfter.percent]));
        for (const [key, name] of [
            ['afterDeal', `hold selection, its first ${soundTail} s (no Playwright)`],
            ['visible', `hold selection, from ${settleAfterSound / 1000} s after the deal (no Playwright)`],
            ['hidden', 'hold selection, tab hidden'],
        ]) {
            const v = hidden.map((r) => r[key].percent);
            const more = median(v) - hb;
            const [v0, v1] = range(v);
            const tail = key === 'afterDeal';
            const extra = key === 'hidden'
                ? `; ${hidden.map((r) => `${r.state}, ${r.hiddenFrames} frames, then ${r.stateAfter}${r.answered ? ' and answers a key' : ''}`).join('; ')}`
                : '';
            row(`browser at rest, ${name}, ${mode}: more than blank`, more, '% core',
                tail ? '(reference)' : '<= 0.5 % core', tail ? null : more <= 0.5,
                `${median(v).toFixed(2)} % (range ${v0.toFixed(2)}..${v1.toFixed(2)}) vs its blank tab ${hb.toFixed(2)} %; ${busiestKinds(hidden[0][key])}${extra}`);
        }
        const blinks = rounds.map((r) => r.blink);
        const conv = median(blinks.map((k) => k.convertMsPerFrame));
        const script = median(blinks.map((k) => k.scriptMsPerFrame));
        row(`a blink's script time (kk.stats convertMs/frames), ${mode}`, conv, 'ms', '<= 0.3 ms', conv <= 0.3,
            `${blinks.map((k) => k.frames).join('/')} blink frames over ${cpuSeconds} s`);
        row(`a blink's script time (CDP ScriptDuration/frames), ${mode}`, script, 'ms', '<= 0.3 ms', script <= 0.3,
            `all script of the page per blink, the waits' wake-ups included; tasks ${median(blinks.map((k) => k.taskMsPerFrame)).toFixed(3)} ms`);
    }
    return result;
}

// ---- 5., 6. and 7. the player's waits, memory, the frames of a deal --------------------

async function pageSession(server) {
    const { browser } = await launch();
    const context = await browser.newContext({ viewport });
    const page = await context.newPage();
    await openGame(page, server.url, { fixedSeconds });
    const titleMemory = (await stats(page)).wasmMemoryBytes;
    const waits = { start: await startGame(page) };
    const hands = [];
    const hand = async (tag) => {
        const h = await playHand(page);
        for (const [k, v] of Object.entries(h.waits)) waits[`${k}${tag}`] = v;
        hands.push(h);
    };
    await hand('@1');
    waits.stake2 = await press(page, 'p');
    waits.stake3 = await press(page, 'p');
    await hand('@3');
    await hand('@3 again');
    await browser.close();
    return { waits, hands, titleMemory };
}

function runNative(program, args, env = {}) {
    return new Promise((resolve, reject) => {
        const child = spawn(program, args, { env: { ...process.env, ...env }, stdio: ['ignore', 'pipe', 'pipe'] });
        let out = '';
        let err = '';
        child.stdout.on('data', (d) => (out += d));
        child.stderr.on('data', (d) => (err += d));
        child.on('error', reject);
        child.on('close', (code) => (code === 0 ? resolve(out) : reject(new Error(`${program}: status ${code}\n${err}`))));
    });
}

async function measureWaits(server) {
    const sessions = 2;
    const page = [];
    const windowRuns = [];
    for (let i = 0; i < sessions; ++i) {
        log(`the waits in the page, session ${i + 1} of ${sessions}`);
        page.push(await pageSession(server));
    }
    const x = await startXvfb();
    let frameBench = '';
    try {
        const env = { DISPLAY: x.display, SDL_AUDIODRIVER: 'dummy', KK_FIXED_TIME: String(fixedSeconds) };
        for (let i = 0; i < sessions; ++i) {
            log(`the waits in the window, run ${i + 1} of ${sessions}`);
            const out = await runNative(path.join(nativeBuild, 'bench/web/window_waits'), [], env);
            windowRuns.push(JSON.parse(out.trim().split('\n').pop()));
        }
        frameBench = await runNative(path.join(nativeBuild, 'bench/frame_bench'), [], env);
    } finally {
        await x.stop();
    }
    const names = Object.keys(page[0].waits);
    const lines = [];
    let worst = -Infinity;
    let worstName = '';
    for (const n of names) {
        const p = median(page.map((s) => s.waits[n]));
        const w = median(windowRuns.map((r) => r[n]));
        const more = p - w;
        if (more > worst) [worst, worstName] = [more, n];
        lines.push({ wait: n, page: p, window: w, more, pageRuns: page.map((s) => s.waits[n]), windowRuns: windowRuns.map((r) => r[n]) });
    }
    for (const l of lines) {
        const aimed = /^(f1|draw)/.test(l.wait);
        row(`wait "${l.wait}": page ${l.page.toFixed(1)} ms, window ${l.window.toFixed(1)} ms; page longer by`, l.more, 'ms',
            '<= 50 ms', l.more <= 50, `page ${l.pageRuns.map((v) => v.toFixed(0)).join('/')}, window ${l.windowRuns.map((v) => v.toFixed(0)).join('/')}${aimed ? '' : ' (not named by the aim, but a wait of the player)'}`);
    }
    row('the longest a wait is longer in the page than in the window', worst, 'ms', '<= 50 ms', worst <= 50, worstName);
    // Memory.
    const s = page[0];
    const mem = [s.titleMemory, s.hands[0].memoryAfterHand, s.hands[0].memoryAfterF1,
        ...s.hands.flatMap((h) => [h.memoryAfterF1, h.memoryAfterHand])];
    const most = Math.max(...mem);
    row('WebAssembly memory, most of title/after F1/after a hand', most / 2 ** 20, 'MB', '<= 64 MB', most <= 64 * 2 ** 20,
        `title ${(s.titleMemory / 2 ** 20).toFixed(1)}, after F1 ${(s.hands[0].memoryAfterF1 / 2 ** 20).toFixed(1)}, after the hand ${(s.hands[0].memoryAfterHand / 2 ** 20).toFixed(1)}, after F1 at stake 3 ${(s.hands[1].memoryAfterF1 / 2 ** 20).toFixed(1)} MB`);
    // Frames of a deal. frame_bench deals the first hand of a game, as the page's first hand
    // is; the later hands also take the last hand's cards away first.
    const firsts = page.map((p) => p.hands[0]);
    const later = page.flatMap((p) => p.hands.slice(1));
    const native = [...frameBench.matchAll(/a deal: (\d+) frames/g)].map((m) => Number(m[1]));
    const pageFrames = median(firsts.map((h) => h.dealFrames));
    const steps = median(firsts.map((h) => h.dealFrames + h.dealMerged));
    const windowFrames = median(native);
    row('frames of the first deal of a game, page against window', pageFrames - windowFrames, 'frames', '>= 0 (as in the window)',
        pageFrames >= windowFrames,
        `page ${firsts.map((h) => h.dealFrames).join('/')} frames, window (frame_bench) ${native.join('/')}; ` +
        `${steps} drawing steps a deal, the page merged ${firsts.map((h) => h.dealMerged).join('/')} of them onto a frame ` +
        `shown with the step before, the window about ${steps - windowFrames}`);
    row('frames of a later deal (kk.stats changesMerged a deal)', median(later.map((h) => h.dealFrames)), 'frames', '(reference)', null,
        `${later.map((h) => h.dealFrames).join('/')} frames, ${later.map((h) => h.dealMerged).join('/')} steps merged`);
    return { page, window: windowRuns, lines, frameBench };
}

// ---- 8. a press on the pad against a tap on the game's own button ----------------------

async function measurePad() {
    log('the pad against a tap');
    const found = await benchPad({ webDir });
    for (const r of found) row(r.what, r.value, '', r.aim, r.met, r.detail ?? '');
    return found;
}

// ---- 9. playing: a deal and a draw every 4 s, the page against the window --------------

async function measurePlaying() {
    log('playing, the page against the window, with a sound server');
    const found = await benchPlaying({ webDir, before: process.env.KK_BEFORE_WEB_DIR });
    for (const r of found) row(r.what, r.figure, r.unit, r.aim || '(reference)', r.met, r.detail ?? '');
    return found;
}

// ---- the table -------------------------------------------------------------------------

function printTable() {
    const fmt = (v) => (typeof v === 'number' ? (Math.abs(v) >= 100 ? v.toFixed(0) : v.toFixed(Math.abs(v) >= 10 ? 1 : 3)) : String(v));
    const w = Math.max(...rows.map((r) => r.what.length));
    console.log(`${'What'.padEnd(w)}  ${'Figure'.padStart(12)}  ${'Aim'.padEnd(28)}  Met`);
    for (const r of rows) {
        const met = r.met === null ? '' : r.met ? 'yes' : 'NO';
        console.log(`${r.what.padEnd(w)}  ${(fmt(r.value) + ' ' + r.unit).padStart(12)}  ${r.aim.padEnd(28)}  ${met}`);
        if (r.note) console.log(`${''.padEnd(w)}    ${r.note}`);
    }
}

async function main() {
    if (!existsSync(path.join(webDir, 'index.html'))) throw new Error(`no page in ${webDir}: make web first`);
    const server = await serve(webDir);
    const raw = { when: new Date().toISOString(), viewport, cpuSeconds, cpuRounds, starts, fixedSeconds };
    try {
        if (only.has('size')) raw.size = await measureSize(server);
        if (only.has('start')) raw.start = await measureStart(server);
        if (only.has('cpu')) raw.rest = await measureRest(server);
        if (only.has('waits')) raw.waits = await measureWaits(server);
        if (only.has('pad')) raw.pad = await measurePad();
        if (only.has('playing')) raw.playing = await measurePlaying();
    } finally {
        server.stop();
    }
    printTable();
    mkdirSync(path.dirname(outFile), { recursive: true });
    writeFileSync(outFile, JSON.stringify({ rows, raw }, null, 1) + '\n');
    console.log(`\nwritten to ${path.relative(root, outFile)}`);
}

main().catch((e) => {
    console.error(e);
    process.exit(1);
});
