// The page's files when IndexedDB fails it: none at all, an open that never answers, one
// blocked by another connection, a quota too small for a write (Chromium's own limit), and a
// database the browser closes. Each save answers within 3 s; the game says "Kirjoitusvirhe" or
// the notice line says what happened, and the saves that storage kept stay.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Game, assertSamePictures, sharedBrowser } from './lib/harness.mjs';
import { reference } from './lib/reference.mjs';
import { seconds, startGame, winningHand } from './lib/scripts.mjs';

const shared = sharedBrowser();
const old = Buffer.from('MATTI\r\r\n3\r\n2\r\n', 'latin1');

// 3 marks won and the game ended, then "Tallenna tilanne" up to the name; the Enter saves.
const toSave = (name) => [...startGame, ...winningHand.deal, ...winningHand.holds, ...winningHand.draw, 'v', 'v',
  'Space', 'Space', 'Space', 'Enter', `type:${name}`];

// Times the page's saves from now on: savedIn() gives how long the last one took to answer.
async function timeSaves(game) {
  await game.page.evaluate(() => {
    const files = globalThis.KK.files, save = files.save.bind(files);
    globalThis.saveMs = -1;
    files.save = () => {
      const start = performance.now();
      return save().then((r) => ((globalThis.saveMs = performance.now() - start), r));
    };
  });
}

async function savedIn(game) {
  await game.page.waitForFunction(() => globalThis.saveMs >= 0, null, { timeout: 10_000 });
  return game.page.evaluate(() => globalThis.saveMs);
}

async function notice(game, says) {
  const line = game.page.locator('#notice', { hasText: says });
  await line.waitFor({ state: 'visible', timeout: 10_000 });
  return line.innerText();
}

async function open(init) {
  const game = await Game.open(shared.browser, null, { seconds, init });
  game.cdp = await game.context.newCDPSession(game.page);
  return game;
}

// Storage that the page cannot reach: the game plays with its saves in memory, and says so.
const unreachable = [
  { tag: 'none', what: 'no indexedDB object', says: /^Selain ei anna tallentaa: .*kunnes sivu suljetaan/,
    init: () => Object.defineProperty(globalThis, 'indexedDB', { value: undefined, configurable: true }) },
  { tag: 'hang', what: 'an open that never answers', says: /^Selaimen tallennustila ei vastaa: .*kunnes sivu suljetaan/,
    init: () => Object.defineProperty(IDBFactory.prototype, 'open', { value: () => ({}) }) },
  // A connection of an older version that never closes blocks the page's open, as another
  // tab of an older page would.
  { tag: 'blocked', what: 'a blocked open', says: /^Selaimen tallennustila ei vastaa: .*kunnes sivu suljetaan/,
    init: () => {
      if (location.protocol !== 'http:') return;
      indexedDB.open('/data/kultakuningas', 1).onsuccess = (e) => { globalThis.holder = e.target.result; };
    } },
];

for (const c of unreachable) {
  test(`with ${c.what} the game saves in memory and the notice says for how long`, { timeout: 90_000 }, async () => {
    const ref = await reference([...toSave('pekka'), 'Enter', 'snap:saved'], { seconds, files: { 'POKER.DAT': old } });
    const game = await open(c.init);
    await game.goto(shared.server.url);
    await notice(game, c.says);
    await game.bring('POKER.DAT', old, { taken: /^Tuotu POKER.DAT on käytössä, kunnes sivu suljetaan/ });
    await game.play(toSave('pekka'));
    await timeSaves(game);
    assertSamePictures(c.tag, await game.play(['Enter', 'snap:saved']), ref);
    assert.ok(await savedIn(game) < 3000);
    assert.deepEqual(await game.download('Lataa POKER.DAT'), ref.file('POKER.DAT'));
    await notice(game, c.says);
    assert.deepEqual(game.problems, []);
    await game.close();
  });
}

// A save that storage did not keep: "Kirjoitusvirhe", and the stored POKER.DAT stays, in the
// page and after a reload. done() breaks the storage after the old file was brought in.
const failing = [
  // Chromium takes a page's quota when the page first opens its storage: this one has room for
  // nothing, so the file brought in lasts as long as the page, and the save fails.
  { tag: 'quota', what: 'a quota too small for the write', says: /täynnä/, broughtKept: false,
    before: (game, origin) => game.cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 }) },
  { tag: 'closed', what: 'a database closed whose open then never answers', says: /ei vastaa/, broughtKept: true,
    init: () => {
      const open = IDBFactory.prototype.open;
      IDBFactory.prototype.open = function (...args) { return globalThis.hangOpen ? {} : open.apply(this, args); };
    },
    break: async (game, origin) => {
      await game.page.evaluate(() => {
        globalThis.hangOpen = true;
        IDBFS.dbs['/data/kultakuningas'].close();
      });
    } },
];

for (const c of failing) {
  test(`with ${c.what} a save says "Kirjoitusvirhe" within 3 s and the old saves stay`, { timeout: 90_000 }, async () => {
    const script = [...toSave('pekka'), 'Enter', 'pause:failed', 'snap:after'];
    const ref = await reference(script, { seconds, storageFull: true, files: { 'POKER.DAT': old } });
    const game = await open(c.init);
    const origin = new URL(shared.server.url).origin;
    await c.before?.(game, origin);
    await game.goto(shared.server.url);
    await game.bring('POKER.DAT', old, c.broughtKept ? {} : { taken: /^Tuotu POKER.DAT on käytössä, kunnes sivu suljetaan/ });
    await c.break?.(game, origin);
    await game.play(toSave('pekka'));
    await timeSaves(game);
    assertSamePictures(c.tag, await game.play(['Enter', 'pause:failed', 'snap:after'], ref), ref);
    assert.ok(await savedIn(game) < 3000);
    await notice(game, c.says);
    assert.deepEqual(await game.download('Lataa POKER.DAT'), old, 'the page keeps what storage kept');
    if (c.broughtKept) {
      await game.reload();  // which opens the database again
      assert.deepEqual(await game.download('Lataa POKER.DAT'), old);
    }
    assert.deepEqual(game.problems, []);
    await game.close();
  });
}

test('a database closed under the page is opened again, and the save is kept', { timeout: 90_000 }, async () => {
  const ref = await reference([...toSave('pekka'), 'Enter', 'snap:saved'], { seconds, files: { 'POKER.DAT': old } });
  const game = await open();
  await game.goto(shared.server.url);
  await game.bring('POKER.DAT', old);
  await game.page.evaluate(() => IDBFS.dbs['/data/kultakuningas'].close());
  await game.play(toSave('pekka'));
  await timeSaves(game);
  assertSamePictures('reopened', await game.play(['Enter', 'snap:saved']), ref);
  assert.ok(await savedIn(game) < 3000);
  await game.reload();
  assert.deepEqual(await game.download('Lataa POKER.DAT'), ref.file('POKER.DAT'));
  assert.deepEqual(game.problems, []);
  await game.close();
});

test('a quota too small at the start is told at once', { timeout: 60_000 }, async () => {
  const game = await open();
  await game.cdp.send('Storage.overrideQuotaForOrigin', { origin: new URL(shared.server.url).origin, quotaSize: 1 });
  await game.goto(shared.server.url);
  assert.match(await notice(game, /täynnä/), /^Selaimen tallennustila on (lähes )?täynnä/);
  assert.deepEqual(game.problems, []);
  await game.close();
});
