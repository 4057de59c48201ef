import { serve } from './lib/browser.mjs';
import { openTab, rawLaunch, typeKey } from './lib/rawcdp.mjs';
import { treeCpu } from './lib/proctree.mjs';
const sleep = (ms) => new Promise(r => setTimeout(r, ms));
const server = await serve(process.argv[2]);
const b = await rawLaunch();
await sleep(3000);
const show = (n, r) => console.log(n, r.percent.toFixed(2), JSON.stringify(r.byKind));
show('blank', await treeCpu(b.pid, 6));
const game = await openTab(b, server.url);
await game.evaluate('new Promise((r) => { const t = () => (globalThis.kk ? kk.whenWaiting().then(r) : setTimeout(t, 20)); t(); })');
for (let i = 0; i < 5; ++i) await typeKey(b, game, 'Space');
await typeKey(b, game, 'Enter');
await sleep(2000);
show('before deal', await treeCpu(b.pid, 6));
await typeKey(b, game, 'Space');
await sleep(3000);
show('holds', await treeCpu(b.pid, 6));
const front = await openTab(b, 'about:blank');
console.log(await game.evaluate('document.visibilityState'));
await sleep(3000);
const fs = await import('node:fs');
const { descendants } = await import('./lib/proctree.mjs');
const snap = () => { const m = new Map(); for (const pid of descendants(b.pid)) { let tids = []; try { tids = fs.readdirSync(`/proc/${pid}/task`); } catch { continue; }
  const type = (/--type=(\S+)/.exec(fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').replaceAll('\0', ' ')) || [0, 'browser'])[1];
  for (const t of tids) { try { m.set(`${pid}/${t} ${type} ${fs.readFileSync(`/proc/${pid}/task/${t}/comm`, 'utf8').trim()}`, Number(fs.readFileSync(`/proc/${pid}/task/${t}/schedstat`, 'utf8').split(' ')[0])); } catch {} } } return m; };
for (const name of ['hidden', 'visible again']) {
  if (name === 'visible again') { await b.send('Target.activateTarget', { targetId: game.targetId }); await sleep(2000); console.log(await game.evaluate('document.visibilityState')); }
  const a = snap(); await sleep(6000); const z = snap();
  const d = [...z].map(([k, v]) => [k, (v - (a.get(k) ?? 0)) / 6e7]).sort((x, y) => y[1] - x[1]).slice(0, 10);
  console.log(name); for (const [k, v] of d) console.log('  ', v.toFixed(3), '%', k);
}
const tids = (await import('node:fs')).readdirSync('/proc');

await b.close(); server.stop();
