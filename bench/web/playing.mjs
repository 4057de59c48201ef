// The cost of playing: a deal and a draw every 4 s for a minute, the page (all of Chromium's
// processes, headed) against the window (the native game), side by side on one Xvfb, both heard
// through a PulseAudio server of this run's own with a null sink. benchPlaying() gives the rows
// for bench.mjs; run alone (node bench/web/playing.mjs) it prints them. Set
//   KK_WEB_DIR         the built page (default build-web)
//   KK_NATIVE_BUILD    the native build with kultakuningas and its fixed-time library (default build)
//   KK_BEFORE_WEB_DIR  another page to set beside the same window too (default none)
//   KK_PLAY_SECONDS    the measured time (default 60)
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { launch, serve, startXvfb } from './lib/browser.mjs';
import { openGame, startGame } from './lib/game.mjs';
import { treeCpu } from './lib/proctree.mjs';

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

// The page in a headed chromium on the display, started on the fixed second. Returns
// { pid, key(name), stop }.
async function startPage(display, pulseEnv, folder) {
    const server = await serve(folder);
    const saved = process.env.PULSE_SERVER;
    process.env.PULSE_SERVER = pulseEnv.PULSE_SERVER;  // launch() hands the browser this environment
    const { browser, pid } = await launch({ display });
    if (saved === undefined) delete process.env.PULSE_SERVER;
    else process.env.PULSE_SERVER = saved;
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    const page = await context.newPage();
    await openGame(page, server.url, { fixedSeconds });
    await startGame(page);
    return {
        pid,
        key: (name) => page.keyboard.press(name),
        frames: () => page.evaluate(() => kk.stats().frames),
        stop: async () => {
            await browser.close();
            server.stop();
        },
    };
}

// Plays the hands on both sides at once and measures each side's processes meanwhile.
async function playSideBySide(folder) {
    const dir = mkdtempSync(path.join(os.tmpdir(), 'kk-playing-'));
    const x = await startXvfb();
    const stops = [() => x.stop(), () => rmSync(dir, { recursive: true, force: true })];
    try {
        const pulse = await startPulse(dir);
        stops.unshift(pulse.stop);
        const window = await startWindow(x.display, pulse.env, dir);
        stops.unshift(window.stop);
        for (const k of ['Space', 'Space', 'Space', 'Space', 'Space', 'Enter']) window.key(k), await sleep(400);
        const page = await startPage(x.display, pulse.env, folder);
        stops.unshift(page.stop);
        await sleep(settleMs);
        let hands = 0, streams = 0;
        const frames0 = await page.frames();
        const drive = async () => {
            for (const end = Date.now() + playSeconds * 1000; Date.now() + handMs <= end + 1; ++hands) {
                const start = Date.now();
                const both = async (key, atMs) => {
                    await sleep(start + atMs - Date.now());
                    await Promise.all([page.key(key), window.key(key)]);
                };
                await both('Space', 0);
                await sleep(800);
                streams = Math.max(streams, pulse.streams());
                await both('4', holdsAfterMs[0]);
                await both('5', holdsAfterMs[1]);
                await both('Space', drawAfterMs);
                await sleep(start + handMs - Date.now());
            }
        };
        const [pageCpu, windowCpu, pulseCpu] = await Promise.all([treeCpu(page.pid, playSeconds),
            treeCpu(window.pid, playSeconds), treeCpu(pulse.pid, playSeconds), drive()]);
        return { page: pageCpu, window: windowCpu, pulse: pulseCpu, hands, streams, pageFrames: (await page.frames()) - frames0 };
    } finally {
        for (const stop of stops) await stop();
    }
}

// The kinds of the page's processes that used the most.
const kinds = (r) => Object.entries(r.byKind).sort((a, b) => b[1] - a[1]).slice(0, 3).map(([k, v]) => `${k} ${v.toFixed(1)}`).join(', ');

// Rows for one page, side by side with the window in a run of their own.
async function rowsFor(folder, tag) {
    const r = await playSideBySide(folder);
    const ratio = r.page.percent / r.window.percent;
    const detail = `${r.hands} hands in ${r.page.seconds.toFixed(0)} s (${r.pageFrames} frames of the page), ` +
        `up to ${r.streams} streams heard at once; the sound server of both ${r.pulse.percent.toFixed(1)} %`;
    return [
        { what: `playing: the page${tag}, all of chromium`, figure: Number(r.page.percent.toFixed(1)), unit: '% of a core',
            aim: '', met: null, detail: kinds(r.page) },
        { what: `playing: the window, beside it`, figure: Number(r.window.percent.toFixed(1)), unit: '% of a core',
            aim: '', met: null, detail },
        { what: `playing: the page${tag} against the window`, figure: Number(ratio.toFixed(1)), unit: 'times',
            aim: `<= ${aim}`, met: ratio <= aim, detail: `${r.page.percent.toFixed(1)} % against ${r.window.percent.toFixed(1)} %` },
    ];
}

// The rows: the page against the window, and the page of KK_BEFORE_WEB_DIR (or before) too.
export async function benchPlaying({ webDir = process.env.KK_WEB_DIR ?? 'build-web', before = process.env.KK_BEFORE_WEB_DIR } = {}) {
    const rows = await rowsFor(path.resolve(root, webDir), '');
    if (before) rows.push(...(await rowsFor(path.resolve(root, before), ' before')));
    return rows;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    for (const r of await benchPlaying()) {
        const met = r.met === null ? '' : r.met ? 'yes' : 'NO';
        console.log(`${r.what.padEnd(46)} ${String(r.figure).padStart(6)} ${r.unit.padEnd(12)} ${r.aim.padEnd(6)} ${met.padEnd(3)} ${r.detail}`);
    }
}
