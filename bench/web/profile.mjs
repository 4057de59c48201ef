// Where the page's time goes in one wait of the player: a CPU profile (CDP Profiler) of the
// page from a key to its next wait, for the scripted hands of bench.mjs, with the functions of
// most self time. WebAssembly functions have names
// only in a page linked with --profiling-funcs.
//   node bench/web/profile.mjs [WEB_DIR [OUT_DIR]]   (default build-web, build/bench-web-profiles)
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { launch, serve } from './lib/browser.mjs';
import { openGame, press, startGame } from './lib/game.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const webDir = path.resolve(root, process.argv[2] ?? 'build-web');
const outDir = path.resolve(root, process.argv[3] ?? 'build/bench-web-profiles');
const fixedSeconds = Number(process.env.KK_FIXED_TIME ?? 1798192800);

// Self time by function over a profile, most first.
function selfTimes(profile) {
    const byId = new Map(profile.nodes.map((n) => [n.id, n]));
    const ms = new Map();
    for (let i = 0; i < profile.samples.length; ++i) {
        const n = byId.get(profile.samples[i]);
        const name = n.callFrame.functionName || `(${n.callFrame.url.split('/').pop() || 'program'})`;
        ms.set(name, (ms.get(name) ?? 0) + profile.timeDeltas[i] / 1000);
    }
    return [...ms].sort((a, b) => b[1] - a[1]);
}

async function main() {
    mkdirSync(outDir, { recursive: true });
    const server = await serve(webDir);
    const { browser } = await launch();
    try {
        const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
        const page = await context.newPage();
        await openGame(page, server.url, { fixedSeconds });
        await startGame(page);
        const cdp = await context.newCDPSession(page);
        await cdp.send('Profiler.enable');
        await cdp.send('Profiler.setSamplingInterval', { interval: 100 });
        const profileOf = async (name, key) => {
            await cdp.send('Profiler.start');
            const ms = await press(page, key);
            const { profile } = await cdp.send('Profiler.stop');
            writeFileSync(path.join(outDir, `${name}.cpuprofile`), JSON.stringify(profile));
            const busy = selfTimes(profile).filter(([n]) => n !== '(idle)' && n !== '(program)');
            const total = busy.reduce((a, [, v]) => a + v, 0);
            console.log(`${name}: ${ms.toFixed(1)} ms from the key to the wait; ${total.toFixed(1)} ms busy on the main thread`);
            for (const [n, v] of busy.slice(0, 8)) console.log(`  ${v.toFixed(1).padStart(7)} ms  ${n}`);
        };
        await profileOf('deal-first-stake1', 'Space');
        await profileOf('f1-first-stake1', 'F1');
        await profileOf('draw-stake1', 'Space');
        await profileOf('deal-later-stake1', 'Space');
        await profileOf('f1-later-stake1', 'F1');
        await profileOf('draw-later-stake1', 'Space');
        console.log(`profiles in ${path.relative(root, outDir)} (open them in Chromium's DevTools)`);
    } finally {
        await browser.close();
        server.stop();
    }
}

main().catch((e) => {
    console.error(e);
    process.exit(1);
});
