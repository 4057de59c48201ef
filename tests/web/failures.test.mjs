// The page where the browser refuses it something: without IndexedDB the game plays and
// says in Finnish under the canvas that saves last only until the page closes.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Game, assertSamePictures, sharedBrowser } from './lib/harness.mjs';
import { reference } from './lib/reference.mjs';
import { seconds, startGame, winningHand } from './lib/scripts.mjs';

const shared = sharedBrowser();

// As a private window or storage switched off answers.
const refuseIndexedDb = () => {
  const refuse = () => { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); };
  Object.defineProperty(IDBFactory.prototype, 'open', { value: refuse });
};

test('without IndexedDB the game plays and the notice says why saves do not last', { timeout: 90_000 }, async () => {
  const script = ['snap:title', ...startGame, ...winningHand.deal, ...winningHand.holds, ...winningHand.draw, 'v', 'v',
    'Space', 'Space', 'Space', 'Enter', 'type:matti', 'Enter', 'snap:saved'];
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
