// A game played by taps on a touch screen, where the game starts with the mouse on; F1's
// best hold; input that comes while the program is busy; the farewell: each against the
// headless host's run of the same script.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Game, assertSamePictures, sharedBrowser } from './lib/harness.mjs';
import { reference } from './lib/reference.mjs';
import { seconds, startGame, tap, tapMenu } from './lib/scripts.mjs';

const shared = sharedBrowser();

// Each tap on a hold button holds its card once: a tap that acted twice would release it.
const tapsGame = [
  'snap:title', tapMenu(0), 'snap:game',
  tap('deal'), 'snap:dealt',
  tap('hold1'), 'snap:held1', tap('hold2'), tap('hold3'), tap('hold5'), 'snap:held',
  tap('deal'), 'snap:offer',
  tap('doubleUp'), 'snap:guess', tap('small'), 'snap:doubled',
  tap('collect'), 'snap:collected', tap('collect'), 'snap:title-again',
];

test('a game by taps on a touch screen: the pictures and the history of the headless host', { timeout: 120_000 }, async () => {
  const [ref, game] = await Promise.all([
    reference(tapsGame, { seconds, mouse: true }),
    Game.open(shared.browser, shared.server.url, { seconds, touch: true }),
  ]);
  assert.equal(await game.page.evaluate(() => matchMedia('(pointer: coarse)').matches), true);
  assertSamePictures('taps', await game.play(tapsGame), ref);
  assert.equal((await game.download('Lataa historia.csv')).toString(), ref.file('historia.csv').toString());
  assert.deepEqual(game.problems, []);
  await game.close();
});

// The page counts a deal's holds on its one thread; the headless host has the exact tables.
for (const [stake, raise] of [[1, []], [5, ['p', 'p', 'p', 'p']]]) {
  test(`F1 at stake ${stake} holds the cards the native game's best hold holds`, { timeout: 60_000 }, async () => {
    const script = [...startGame, ...raise, 'Space', 'F1', `snap:best${stake}`];
    const [ref, game] = await Promise.all([reference(script, { seconds }), Game.open(shared.browser, shared.server.url, { seconds })]);
    assertSamePictures('f1', await game.play(script), ref);
    assert.deepEqual(game.problems, []);
    await game.close();
  });
}

test('a key typed during the deal animation is kept for hold selection', { timeout: 60_000 }, async () => {
  const script = [...startGame, 'Space', '+1', 'snap:held1'];
  const [ref, game] = await Promise.all([reference(script, { seconds }), Game.open(shared.browser, shared.server.url, { seconds })]);
  await game.play(startGame);
  await game.waiting();
  await game.key('Space');
  // Mid-deal: something is on the table at position 1 and nothing yet at position 5.
  await game.page.waitForFunction(() => {
    const { index } = kk.picture();
    const onTable = (x, y) => index[y * 640 + x] !== 3 && index[y * 640 + x] !== 0;
    return onTable(80, 285) && !onTable(560, 285);
  }, null, { polling: 'raf' });
  await game.key('1');
  assertSamePictures('typeahead', await game.play(['snap:held1']), ref);
  assert.deepEqual(game.problems, []);
  await game.close();
});

test('"Lopeta" ends with the farewell on the page and a link that starts the game again', { timeout: 60_000 }, async () => {
  const script = ['snap:title'];
  const [ref, game] = await Promise.all([reference(script, { seconds }), Game.open(shared.browser, shared.server.url, { seconds })]);
  await game.play(['Space', 'Space', 'Space', 'Space', 'Enter']);
  const again = game.page.locator('#again');
  await again.waitFor({ state: 'visible' });
  assert.match(await game.page.locator('#console').innerText(), /^\s*KIITOS ja HEI HEI\s*$/);
  await again.click();
  assertSamePictures('again', await game.play(script), ref);
  assert.deepEqual(game.problems, []);
  await game.close();
});
