// The page's sound: the AudioWorklet takes the tone changes stamped on the program's clock and
// renders them with the window's synthesiser; the renderer sleeps through the steps, tones
// stay whole after a silence, and a hidden page goes silent.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Game, sharedBrowser } from './lib/harness.mjs';
import { rawBrowser, rawTab } from './lib/rawtab.mjs';
import { startGame } from './lib/scripts.mjs';

const shared = sharedBrowser();
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A game waiting before its first deal, with the worklet's tap on.
async function tappedGame() {
  const game = await Game.open(shared.browser, shared.server.url);
  await game.page.evaluate(() => KK.audio.tap(true));
  await game.play(startGame);
  await game.waiting();
  return game;
}

// The tap's record so far: changes [at, hz, posted, audio clock, delay] and the samples.
const record = (game) => game.page.evaluate(() => {
  const r = KK.audio.record;
  const samples = new Float32Array(r.blocks.reduce((n, b) => n + b.samples.length, 0));
  let at = 0;
  for (const b of r.blocks) samples.set(b.samples, at), (at += b.samples.length);
  return { changes: r.changes, samples: Array.from(samples), rate: KK.audio.ctx ? KK.audio.ctx.sampleRate : 0 };
});

// The runs of sound in the samples, in samples: a run ends at three near-silent samples (a
// band-limited edge leaves at most one).
function soundRuns(samples) {
  const runs = [];
  let start = -1, quiet = 0;
  samples.forEach((x, i) => {
    if (Math.abs(x) > 1e-3) {
      if (start < 0) start = i;
      quiet = 0;
    } else if (start >= 0 && ++quiet === 3) {
      runs.push(i - 2 - start);
      start = -1;
    }
  });
  return runs;
}

test('a deal: the worklet takes the steps as the program stamps them, and the renderer sleeps between them', { timeout: 60_000 }, async () => {
  const game = await tappedGame();
  const cdp = await game.context.newCDPSession(game.page);
  await cdp.send('Performance.enable');
  const taskSeconds = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const task0 = await taskSeconds(), t0 = Date.now();
  await game.key('Space');
  await game.waiting();
  const dealSeconds = (Date.now() - t0) / 1000, busy = (await taskSeconds()) - task0;
  // A busy wait through the sweeps kept the renderer at work for half the deal or more.
  assert.ok(busy < 0.25 * dealSeconds, `the renderer's tasks took ${busy.toFixed(3)} s of a ${dealSeconds.toFixed(3)} s deal`);
  await sleep(300);
  const { changes } = await record(game);
  // The card sweep: from 1400 Hz down to about 450 in tones of 2 ms, each stamped 2 ms after the one before.
  const first = changes.findIndex(([, hz]) => hz === 1400);
  assert.ok(first >= 0, 'no card sweep came to the worklet');
  const sweep = changes.slice(first, changes.findIndex(([, hz], i) => i > first && hz === 0) + 1);
  assert.ok(sweep.length > 50 && sweep.at(-2)[1] < 460, `the sweep: ${sweep.map(([, hz]) => hz)}`);
  const steps = sweep.slice(1).map(([at], i) => (at - sweep[i][0]) * 1000);
  for (const [i, ms] of steps.entries()) assert.ok(Math.abs(ms - 2) < 0.01, `step ${i} of the sweep was stamped ${ms} ms`);
  // The stamps are the program's, ahead of the page's clock through short steps, never far.
  for (const [at, , posted] of sweep) assert.ok(at - posted > -0.005 && at - posted < 0.02, `stamped ${at}, posted ${posted}`);
  assert.deepEqual(game.problems, []);
  await game.close();
});

// The sound opens again for the sweep: its run starts late and is moved whole, and the audio
// clock's first bursts move no tone after it.
test('the first tone after more than 2 s of silence plays whole', { timeout: 60_000 }, async () => {
  const game = await tappedGame();
  await game.page.waitForFunction(() => KK.audio.ctx === null && !KK.audio.opening, null, { timeout: 10_000 });
  await sleep(500);
  await game.page.evaluate(() => (KK.audio.record = { changes: [], blocks: [] }));
  await game.key('p');  // the stake up: six tones of 30 ms, from 5000 Hz
  await game.waiting();
  await sleep(600);
  const { changes, samples, rate } = await record(game);
  assert.deepEqual(changes.map(([, hz]) => hz), [5000, 2941, 1730, 1017, 598, 351, 0]);
  const runs = soundRuns(samples);
  assert.equal(runs.length, 1, `the sweep sounded in ${runs.length} parts`);
  const ms = (runs[0] / rate) * 1000;
  const stamps = changes.slice(1).map(([at], i) => ((at - changes[i][0]) * 1000).toFixed(1));
  assert.ok(Math.abs(ms - 180) < 0.5, `the sweep sounded ${ms.toFixed(2)} ms of its 180, stamped ${stamps}`);
  assert.ok(changes[0][4] < 0.05, `its first tone was heard ${changes[0][4]} s after its stamp`);
  assert.deepEqual(game.problems, []);
  await game.close();
});

// Waits in the tab until cond (an expression) holds, polling every ms; fails after 15 s, saying what.
const until = (tab, cond, what, ms = 5) => tab.evaluate(`new Promise((resolve, reject) => {
  const end = performance.now() + 15000;
  const t = () => (${cond}) ? resolve() : performance.now() > end ? reject(new Error(${JSON.stringify(what)})) : setTimeout(t, ${ms});
  t();
})`);

test('a page hidden during a tone is silent at once and sounds again at the next tone once shown', { timeout: 60_000 }, async () => {
  const browser = await rawBrowser();
  try {
    const tab = await rawTab(browser, shared.server.url);
    const waiting = () => tab.evaluate('new Promise((r) => { const t = () => (globalThis.kk ? kk.whenWaiting().then(r) : setTimeout(t, 20)); t(); })');
    // The tab's first document (about:blank) goes as the page comes.
    while (!(await tab.evaluate('!!globalThis.kk').catch(() => false))) await sleep(50);
    await waiting();
    for (const k of startGame) await tab.key(k), await waiting();
    // The deal's sweeps: hidden while a tone sounds.
    await tab.key('Space');
    await until(tab, 'KK.audio.node && KK.audio.sounding', 'no tone of the deal sounded', 1);
    await tab.evaluate('globalThis.heard = KK.audio.ctx');
    const front = await rawTab(browser, 'about:blank');
    const t0 = Date.now();
    await until(tab, "heard.state === 'closed'", 'the hidden page kept its sound open');
    const silentMs = Date.now() - t0;
    assert.equal(await tab.evaluate('document.visibilityState'), 'hidden');
    assert.ok(silentMs < 100, `the sound closed ${silentMs} ms after the page was hidden`);
    assert.equal(await tab.evaluate('KK.audio.ctx'), null);
    await sleep(500);
    assert.equal(await tab.evaluate('KK.audio.ctx'), null, 'a hidden page opened its sound');
    // Shown again: the deal goes on to hold selection, and the draw's sweep opens the sound again.
    await browser.send('Target.activateTarget', { targetId: tab.targetId });
    await browser.send('Target.closeTarget', { targetId: front.targetId });
    await waiting();
    await tab.evaluate('KK.audio.tap(true)');
    await tab.key('Space');
    await until(tab, 'KK.audio.record.blocks.some((b) => b.samples.some((x) => Math.abs(x) > 1e-3))', 'the draw sounded nothing', 10);
    await waiting();
  } finally {
    await browser.close();
  }
});
