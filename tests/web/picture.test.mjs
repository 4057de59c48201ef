// The page at a 1x canvas against the headless host, pixel for pixel, over one game played
// by keys from the title to GAME OVER; and the hands of that game as the page's history
// records them against the headless host's history of the same script.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { Game, comparePictures, launchBrowser, startServer } from './lib/harness.mjs';
import { reference } from './lib/reference.mjs';
import { losingHandAt5, seconds, winningHand } from './lib/scripts.mjs';

let browser, server;
before(async () => {
  [browser, server] = await Promise.all([launchBrowser(), startServer()]);
});
after(async () => {
  await browser?.close();
  await server?.stop();
});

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
  'Space', 'snap:offer',
  't', 'snap:guess', 'a', 'snap:doubled', 'v', 'snap:collected',
  'p', 'p', 'p', 'p', 'snap:stake5',
  ...losingHandAt5, ...losingHandAt5, ...losingHandAt5, ...losingHandAt5, ...losingHandAt5,
  'snap:gameover',
];

test('the page shows what the headless host shows, and its history is the same', { timeout: 120_000 }, async () => {
  const [ref, game] = await Promise.all([reference(script, { seconds }), Game.open(browser, server.url, { seconds })]);
  const snaps = await game.play(script);
  const faults = [];
  for (const [name, expected] of ref.snaps) {
    const fault = comparePictures(`keys-${name}`, snaps.get(name), expected);
    if (fault) faults.push(fault);
  }
  assert.deepEqual(faults, []);
  assert.equal((await game.download('Lataa historia.csv')).toString(), ref.file('historia.csv').toString());
  assert.deepEqual(game.problems, []);
  await game.close();
});
