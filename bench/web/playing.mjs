// The cost of playing: a deal and a draw every 4 s for a minute, the page (all of Chromium's
// processes, headed) against the window (the native game), side by side on one Xvfb, both heard
// through a PulseAudio server of this run's own with a null sink; and, beside the window in the
// same way, a page that has only the hand's frames and an open sound, the browser's floor for
// the same hands (floorPage). benchPlaying() gives the rows
// for bench.mjs; run alone (node bench/web/playing.mjs) it prints them. Set
//   KK_WEB_DIR         the built page (default build-web)
//   KK_NATIVE_BUILD    the native build with kultakuningas and its fixed-time library (default build)
//   KK_BEFORE_WEB_DIR  another page to set beside the same window too (default none)
//   KK_PLAY_SECONDS    the measured time (default 60)
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { launch, serve, startXvfb } from './lib/browser.mjs';
import { openGame, startGame } from './lib/game.mjs';
import { busiestKinds, treeCpu } from './lib/proctree.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const playSeconds = Number(process.env.KK_PLAY_SECONDS ?? 60);
// A hand: the deal, the holds (the game draws only with a card held), and the draw half way to
// the next deal, each once the one before has played out.
const handMs = 4000;
const holdsAfterMs = [1200, 1500];
const drawAfterMs = 2200;
// The second whose deals both sides play: at it, every deal is the same, and the pair of sixes
// held (the fourth and fifth card) draws nothing that pays, so each hand ends in the wait before
// the next deal (20 credits last 20 hands).
const fixedSeconds = Number(process.env.KK_FIXED_TIME ?? 1798192800);
// The page's size in the browser: a laptop's window.
const viewport = { width: 1280, height: 720 };
// Before the measured minute: the browser's and the game's start-up work passes.
const settleMs = 8000;
// The page at most this many times the window.
const aim = 2;

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Waits until check() is true, up to ms; false if it never was.
async function until(check, ms) {
    for (const end = Date.now() + ms; Date.now() < end; await sleep(50)) if (check()) return true;
    return check();
}

// A PulseAudio server of this run's own, with a null sink, on a socket in dir. Returns
// { pid, env, streams(), stop }: the environment that points its clients at it, and the count
// of streams playing into it.
async function startPulse(dir) {
    const socket = path.join(dir, 'native');
    const env = { ...process.env, HOME: dir, PULSE_RUNTIME_PATH: dir };
    const child = spawn('pulseaudio', ['-n', '--daemonize=no', '--system=false', '--exit-idle-time=-1',
        '--disallow-exit', '--use-pid-file=no', '--load=module-null-sink sink_name=kk_bench',
        `--load=module-native-protocol-unix auth-anonymous=1 socket=${socket}`], { env, stdio: 'ignore' });
    const failed = new Promise((resolve) => child.once('error', resolve));
    if (!(await Promise.race([until(() => existsSync(socket), 10_000), failed.then(() => false)])))
        throw new Error('PulseAudio did not start (apt-get install pulseaudio, or make deps DEPS_GROUPS=bench)');
    const server = `unix:${socket}`;
    const streams = () => {
        const r = spawnSync('pactl', ['list', 'short', 'sink-inputs'], { env: { ...env, PULSE_SERVER: server }, encoding: 'utf8' });
        return r.status === 0 ? r.stdout.split('\n').filter(Boolean).length : -1;
    };
    return { pid: child.pid, env: { PULSE_SERVER: server }, streams, stop: () => child.kill('SIGTERM') };
}

// The native game in its window on the display, on the fixed second, heard through PulseAudio.
// Returns { pid, key(name), stop }.
async function startWindow(display, pulseEnv, dir) {
    const game = path.join(nativeBuild(), 'kultakuningas');
    const fixedTime = path.join(nativeBuild(), 'tests/x11_game/libkk_fixed_time.so');
    for (const f of [game, fixedTime]) if (!existsSync(f)) throw new Error(`${f} is missing: build the native tree`);
    const env = { ...process.env, ...pulseEnv, DISPLAY: display, SDL_AUDIODRIVER: 'pulseaudio', HOME: dir,
        XDG_DATA_HOME: path.join(dir, 'data'), XDG_CONFIG_HOME: path.join(dir, 'config'),
        KK_FIXED_TIME: String(fixedSeconds), LD_PRELOAD: fixedTime };
    const child = spawn(game, [], { cwd: dir, env, stdio: 'ignore' });
    const xdotool = (...args) => spawnSync('xdotool', args, { env: { ...process.env, DISPLAY: display }, encoding: 'utf8' });
    let id = '';
    await until(() => (id = xdotool('search', '--name', '^Kultakuningas$').stdout.trim().split('\n')[0] ?? '') !== '', 15_000);
    if (!id) throw new Error('the window did not show');
    await sleep(1000);  // the title's first picture
    const names = { Space: 'space', Enter: 'Return' };
    return {
        pid: child.pid,
        key: (name) => xdotool('windowfocus', '--sync', id, 'key', names[name] ?? name),
        stop: () => child.kill('SIGTERM'),
    };
}

const nativeBuild = () => path.resolve(root, process.env.KK_NATIVE_BUILD ?? 'build');

// The page in a headed chromium on the display, started on the fixed second (or the floor's
// page, see floorPage). Returns { pid, key(name), frames(), stop }.
async function startPage(display, pulseEnv, folder, { floor = false } = {}) {
    const server = await serve(folder);
    const saved = process.env.PULSE_SERVER;
    process.env.PULSE_SERVER = pulseEnv.PULSE_SERVER;  // launch() hands the browser this environment
    const { browser, pid } = await launch({ display });
    if (saved === undefined) delete process.env.PULSE_SERVER;
    else process.env.PULSE_SERVER = saved;
    const context = await browser.newContext({ viewport });
    const page = await context.newPage();
    if (floor) {
        await page.goto(server.url);
        await page.keyboard.press('Enter');  // the gesture that lets its sound start
    } else {
        await openGame(page, server.url, { fixedSeconds });
        await startGame(page);
    }
    return {
        pid,
        key: (name) => page.keyboard.press(name),
        frames: () => page.evaluate(() => (globalThis.kk ? kk.stats().frames : globalThis.floorFrames)),
        stop: async () => {
            await browser.close();
            server.stop();
        },
    };
}

// The hands' keys at their times: the deal, the holds (4 and 5) and the draw, every handMs.
async function playHands(seconds, key) {
    let hands = 0;
    for (const end = Date.now() + seconds * 1000; Date.now() + handMs <= end + 1; ++hands) {
        const start = Date.now();
        for (const [name, atMs] of [['Space', 0], ['4', holdsAfterMs[0]], ['5', holdsAfterMs[1]], ['Space', drawAfterMs]]) {
            await sleep(start + atMs - Date.now());
            await key(name);
        }
        await sleep(start + handMs - Date.now());
    }
    return hands;
}

// One hand of the page as the browser sees it, recorded headless: the canvas's size, and each
// animation frame's rectangles put on it, at their times from the deal's key.
async function recordHand(folder) {
    const server = await serve(folder);
    const { browser } = await launch();
    try {
        const page = await (await browser.newContext({ viewport })).newPage();
        await page.addInitScript(() => {
            const put = CanvasRenderingContext2D.prototype.putImageData;
            globalThis.kkPuts = [];
            CanvasRenderingContext2D.prototype.putImageData = function (image, ...at) {
                const [x = 0, y = 0, w = image.width, h = image.height] = at.slice(2);
                kkPuts.push([performance.now(), x, y, w, h]);
                return put.call(this, image, ...at);
            };
        });
        await openGame(page, server.url, { fixedSeconds });
        await startGame(page);
        await sleep(1000);
        await page.evaluate(() => addEventListener('keydown', () => {
            kkPuts = [];
            globalThis.kkHandAt = performance.now();
        }, { capture: true, once: true }));
        await playHands(handMs / 1000, (name) => page.keyboard.press(name));
        return await page.evaluate((ms) => {
            const c = document.querySelector('canvas');
            const frames = new Map();
            for (const [t, ...rect] of kkPuts) {
                const at = Math.round(t - kkHandAt);
                if (at < ms) frames.set(at, [...(frames.get(at) ?? []), rect]);
            }
            return { width: c.width, height: c.height, cssWidth: c.style.width, cssHeight: c.style.height, frames: [...frames] };
        }, handMs);
    } finally {
        await browser.close();
        server.stop();
    }
}

// The browser's floor for a hand: a page that puts the same rectangles on a canvas of the same
// size and kind at the same times from each deal's key, and keeps an audio context open with a
// worklet that renders a sound too faint to hear (the game's stays open through a hand's short
// silences; a context that renders only zeros, chromium stops playing after a while). It does
// nothing else: what chromium costs for the hands' frames and sound, whoever draws them.
function floorPage(hand) {
    return `<!doctype html><body style="margin:0;background:#000">
<canvas id="c" width="${hand.width}" height="${hand.height}" style="display:block;margin:0 auto;width:${hand.cssWidth};height:${hand.cssHeight}"></canvas>
<script>
const hand = ${JSON.stringify(hand.frames)};
const c = document.getElementById('c').getContext('2d', { alpha: false, willReadFrequently: true });
c.fillStyle = '#0aa';
c.fillRect(0, 0, ${hand.width}, ${hand.height});
const image = c.getImageData(0, 0, ${hand.width}, ${hand.height});
const faint = "registerProcessor('faint', class extends AudioWorkletProcessor { process(i, o) { o[0][0].fill(1e-6); return true; } });";
let audio = null, handEnds = 0;
globalThis.floorFrames = 0;
addEventListener('keydown', (e) => {
  if (!audio) {
    audio = new AudioContext({ latencyHint: 'interactive' });
    audio.audioWorklet.addModule(URL.createObjectURL(new Blob([faint], { type: 'text/javascript' })))
      .then(() => new AudioWorkletNode(audio, 'faint', { numberOfInputs: 0, outputChannelCount: [1] }).connect(audio.destination));
  }
  if (e.key !== ' ' || performance.now() < handEnds) return;
  handEnds = performance.now() + ${handMs - 500};
  for (const [at, rects] of hand) setTimeout(() => requestAnimationFrame(() => {
    for (const r of rects) c.putImageData(image, 0, 0, r[0], r[1], r[2], r[3]);
    ++floorFrames;
  }), at);
});
</script></body>`;
}

// Plays the hands on both sides at once and measures each side's processes meanwhile.
async function playSideBySide(folder, { floor = false } = {}) {
    const dir = mkdtempSync(path.join(os.tmpdir(), 'kk-playing-'));
    const x = await startXvfb();
    const stops = [() => x.stop(), () => rmSync(dir, { recursive: true, force: true })];
    try {
        const pulse = await startPulse(dir);
        stops.unshift(pulse.stop);
        const window = await startWindow(x.display, pulse.env, dir);
        stops.unshift(window.stop);
        for (const k of ['Space', 'Space', 'Space', 'Space', 'Space', 'Enter']) window.key(k), await sleep(400);
        const page = await startPage(x.display, pulse.env, folder, { floor });
        stops.unshift(page.stop);
        await sleep(settleMs);
        let hands = 0, streams = 0;
        const frames0 = await page.frames();
        const drive = async () => {
            hands = await playHands(playSeconds, async (key) => {
                await Promise.all([page.key(key), window.key(key)]);
                if (key === '4') streams = Math.max(streams, pulse.streams());
            });
        };
        const [pageCpu, windowCpu, pulseCpu] = await Promise.all([treeCpu(page.pid, playSeconds),
            treeCpu(window.pid, playSeconds), treeCpu(pulse.pid, playSeconds), drive()]);
        return { page: pageCpu, window: windowCpu, pulse: pulseCpu, hands, streams, pageFrames: (await page.frames()) - frames0 };
    } finally {
        for (const stop of stops) await stop();
    }
}

// Rows for one page, side by side with the window in a run of their own.
async function rowsFor(folder, tag) {
    const r = await playSideBySide(folder);
    const ratio = r.page.percent / r.window.percent;
    const detail = `${r.hands} hands in ${r.page.seconds.toFixed(0)} s (${r.pageFrames} frames of the page), ` +
        `up to ${r.streams} streams heard at once; the sound server of both ${r.pulse.percent.toFixed(1)} %`;
    return [
        { what: `playing: the page${tag}, all of chromium`, figure: Number(r.page.percent.toFixed(1)), unit: '% of a core',
            aim: '', met: null, detail: busiestKinds(r.page, 1) },
        { what: `playing: the window, beside it`, figure: Number(r.window.percent.toFixed(1)), unit: '% of a core',
            aim: '', met: null, detail },
        { what: `playing: the page${tag} against the window`, figure: Number(ratio.toFixed(1)), unit: 'times',
            aim: `<= ${aim}`, met: ratio <= aim, detail: `${r.page.percent.toFixed(1)} % against ${r.window.percent.toFixed(1)} %` },
    ];
}

// Rows for the browser's floor (floorPage) of the page's hand, beside the window in a run of its own.
async function floorRows(folder) {
    const hand = await recordHand(folder);
    const dir = mkdtempSync(path.join(os.tmpdir(), 'kk-playing-floor-'));
    try {
        writeFileSync(path.join(dir, 'index.html'), floorPage(hand));
        const r = await playSideBySide(dir, { floor: true });
        const ratio = r.page.percent / r.window.percent;
        const what = 'playing: a page with only the hand\'s frames and an open sound (the floor)';
        return [
            { what: `${what}, all of chromium`, figure: Number(r.page.percent.toFixed(1)), unit: '% of a core', aim: '', met: null,
                detail: `${hand.frames.length} frames a hand on a ${hand.width} x ${hand.height} canvas, ${r.pageFrames} in all; ${busiestKinds(r.page, 1)}` },
            { what: `${what} against the window`, figure: Number(ratio.toFixed(1)), unit: 'times', aim: '', met: null,
                detail: `${r.page.percent.toFixed(1)} % against ${r.window.percent.toFixed(1)} % (the window in this run)` },
        ];
    } finally {
        rmSync(dir, { recursive: true, force: true });
    }
}

// The rows: the page against the window, the browser's floor for the same hands, and the page of
// KK_BEFORE_WEB_DIR (or before) too.
export async function benchPlaying({ webDir = process.env.KK_WEB_DIR ?? 'build-web', before = process.env.KK_BEFORE_WEB_DIR } = {}) {
    const rows = await rowsFor(path.resolve(root, webDir), '');
    rows.push(...(await floorRows(path.resolve(root, webDir))));
    if (before) rows.push(...(await rowsFor(path.resolve(root, before), ' before')));
    return rows;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    for (const r of await benchPlaying()) {
        const met = r.met === null ? '' : r.met ? 'yes' : 'NO';
        console.log(`${r.what.padEnd(46)} ${String(r.figure).padStart(6)} ${r.unit.padEnd(12)} ${r.aim.padEnd(6)} ${met.padEnd(3)} ${r.detail}`);
    }
}
