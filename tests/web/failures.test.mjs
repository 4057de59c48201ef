// The page where the browser refuses it something: without WebAssembly or a 2D canvas one
// Finnish line says what is missing; without IndexedDB the game plays and says in Finnish
// under the canvas that saves last only until the page closes; with its storage full a save
// says "Kirjoitusvirhe" and the saves stay as they were, in storage and in the page.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Game, assertSamePictures, sharedBrowser } from './lib/harness.mjs';
import { reference } from './lib/reference.mjs';
import { seconds, startGame, winningHand } from './lib/scripts.mjs';

const shared = sharedBrowser();

// What the page says without a thing it needs, and where.
const missingCases = [
  { what: 'WebAssembly', init: () => { delete globalThis.WebAssembly; }, where: '#notice', says: /^Selaimesi ei tue WebAssemblyä/ },
  { what: 'a 2D canvas', init: () => { HTMLCanvasElement.prototype.getContext = () => null; }, where: '#console',
    says: /^\s*Grafiikkahäiriö : / },
];

for (const c of missingCases) {
  test(`without ${c.what} one Finnish line says so`, { timeout: 60_000 }, async () => {
    const game = await Game.open(shared.browser, null, { seconds, init: c.init });
    await game.page.goto(shared.server.url);
    const line = game.page.locator(c.where, { hasText: c.says });
    await line.waitFor({ state: 'visible' });
    assert.match(await line.innerText(), c.says);
    assert.deepEqual(game.problems, []);
    await game.close();
  });
}

// As a private window or storage switched off answers.
const refuseIndexedDb = () => {
  const refuse = () => { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); };
  Object.defineProperty(IDBFactory.prototype, 'open', { value: refuse });
};

// 3 marks won and the game ended, then "Tallenna tilanne" under a name.
const winAndSave = (name) => [...startGame, ...winningHand.deal, ...winningHand.holds, ...winningHand.draw, 'v', 'v',
  'Space', 'Space', 'Space', 'Enter', `type:${name}`, 'Enter'];

test('without IndexedDB the game plays and the notice says why saves do not last', { timeout: 90_000 }, async () => {
  const script = ['snap:title', ...winAndSave('matti'), 'snap:saved'];
  const [ref, game] = await Promise.all([reference(script, { seconds }),
    Game.open(shared.browser, shared.server.url, { seconds, init: refuseIndexedDb })]);
  assertSamePictures('noidb', await game.play(script), ref);
  // The save is there while the page is.
  assert.deepEqual(await game.download('Lataa POKER.DAT'), ref.file('POKER.DAT'));
  const notice = game.page.locator('#notice');
  await notice.waitFor({ state: 'visible' });
  assert.match(await notice.innerText(), /[a-zäö]{3,}.*sivu/i);
  assert.deepEqual(game.problems, []);
  await game.close();
});

// Every write to IndexedDB fails while storageFull is set, as a full disk's quota answers.
const fillableStorage = () => {
  globalThis.storageFull = false;
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function (...args) {
    if (globalThis.storageFull) throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    return put.apply(this, args);
  };
};

test('with the storage full a save says "Kirjoitusvirhe" and the stored POKER.DAT stays whole', { timeout: 90_000 }, async () => {
  const old = Buffer.from('MATTI\r\r\n3\r\n2\r\n', 'latin1');
  const script = [...winAndSave('pekka'), 'pause:failed', 'snap:after'];
  const [ref, game] = await Promise.all([reference(script, { seconds, storageFull: true, files: { 'POKER.DAT': old } }),
    Game.open(shared.browser, shared.server.url, { seconds, init: fillableStorage })]);
  await game.bring('POKER.DAT', old);
  await game.page.evaluate(() => { globalThis.storageFull = true; });
  assertSamePictures('full', await game.play(script, ref), ref);
  assert.deepEqual(await game.download('Lataa POKER.DAT'), old, 'the page keeps what storage kept');
  await game.reload();
  assert.deepEqual(await game.download('Lataa POKER.DAT'), old);
  assert.deepEqual(game.problems, []);
  await game.close();
});
