// The page at a 1x canvas against the headless host, pixel for pixel, over one game played
// by keys from the title to GAME OVER; and the hands of that game as the page's history
// records them against the headless host's history of the same script.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Game, assertSamePictures, sharedBrowser } from './lib/harness.mjs';
import { reference } from './lib/reference.mjs';
import { losingHandAt5, seconds, winningHand } from './lib/scripts.mjs';

const shared = sharedBrowser();

// The title, the instructions viewer, a deal, hold selection with the help overlay, a win
// doubled, and five lost hands at stake 5 to GAME OVER.
const script = [
  'snap:title',
  'Space', 'Enter', 'snap:instructions',
  // The key that closes the viewer stays for the menu: this Space moves to "Tallenna tilanne".
  'Space', 'Space', 'Space', 'Space', 'Enter', 'snap:game',
  ...winningHand.deal, 'snap:dealt',
  ...winningHand.holds, 'snap:held',
  'h', 'snap:help', 'Escape',
  ...winningHand.draw, 'snap:offer',
  't', 'snap:guess', 'a', 'snap:doubled', 'v', 'snap:collected',
  'p', 'p', 'p', 'p', 'snap:stake5',
  ...losingHandAt5, ...losingHandAt5, ...losingHandAt5, ...losingHandAt5, ...losingHandAt5,
  'snap:gameover',
];

test('a game by keys: the page shows what the headless host shows, and its history is the same', { timeout: 120_000 }, async () => {
  const [ref, game] = await Promise.all([reference(script, { seconds }), Game.open(shared.browser, shared.server.url, { seconds })]);
  assertSamePictures('keys', await game.play(script), ref);
  assert.equal((await game.download('Lataa historia.csv')).toString(), ref.file('historia.csv').toString());
  assert.deepEqual(game.problems, []);
  await game.close();
});
