// The page's controls on a phone held upright: the best hold and training mode by touch, the
// training panel's three buttons by tap, and training kept over a reload; each against the
// headless host's run of the same script with the controls' F-keys.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Game, assertSamePictures, sharedBrowser } from './lib/harness.mjs';
import { reference } from './lib/reference.mjs';
import { control, forReference, seconds, tap, tapMenu, tapPanel } from './lib/scripts.mjs';

const shared = sharedBrowser();

// Both runs of a script by taps and controls, the page's on a phone; the page's game is open.
async function playBoth(script, { files } = {}) {
  const [ref, game] = await Promise.all([
    reference(forReference(script), { seconds, mouse: true, files }),
    Game.open(shared.browser, shared.server.url, { seconds, phone: true }),
  ]);
  return { ref, game, snaps: await game.play(script) };
}

const pressed = (game, id) => game.page.locator(`#${id}`).getAttribute('aria-pressed');

test('on a phone the best-hold control holds the best hold in hold selection; on the title the controls do nothing', { timeout: 60_000 }, async () => {
  const game = await Game.open(shared.browser, shared.server.url, { seconds, phone: true });
  assert.equal(await game.page.locator('#best').isDisabled(), true, 'no hold selection on the title');
  await game.control('training');  // the title takes no F2: training stays off, and the page says where it acts
  await game.page.locator('#notice', { hasText: 'Harjoittelun voi kytkeä ennen jakoa' }).waitFor();
  assert.equal(await pressed(game, 'training'), 'false');
  await game.close();
  // Two pairs dealt: the best hold holds both, with the usual frames; a tap still changes it.
  const script = [tapMenu(0), tap('deal'), control('best'), 'snap:best', tap('hold1'), 'snap:changed'];
  const { ref, game: played, snaps } = await playBoth(script);
  assert.equal(ref.snaps.get('best').state.held, 4);
  assert.equal(ref.snaps.get('changed').state.held, 3);
  assertSamePictures('best', snaps, ref);
  assert.deepEqual(played.problems, []);
  await played.close();
});

// Holding the 5 alone of two pairs is costly: the draw stops at the panel. After each button:
// drawn (the hand played out), the best hold held, or hold selection as it was.
const ways = [
  { name: 'draw as held', button: 0, after: (ref) => {
    const { state } = ref.snaps.get('after');  // the next deal's wait, the drawn cards on the table
    assert.deepEqual([...state.hand, ...state.discards].filter((c) => c !== 0), []);
  } },
  { name: 'take the best hold', button: 1, after: (ref) => assert.equal(ref.snaps.get('after').state.held, 4) },
  { name: 'back to hold selection', button: 2, after: (ref) => assert.equal(ref.snaps.get('after').state.held, 1) },
];

for (const way of ways) {
  test(`training on by touch: the panel's button "${way.name}" by tap does so`, { timeout: 60_000 }, async () => {
    const script = [tapMenu(0), control('training'), 'snap:on', tap('deal'), tap('hold4'), 'snap:held',
      tap('deal'), 'snap:panel', tapPanel(way.button), 'snap:after'];
    const { ref, game, snaps } = await playBoth(script);
    assert.equal(await pressed(game, 'training'), 'true');
    way.after(ref);
    assertSamePictures(`panel${way.button}`, snaps, ref);
    if (way.button === 2) assert.deepEqual(snaps.get('after').idx, snaps.get('held').idx, 'the table as it was');
    assert.deepEqual(game.problems, []);
    await game.close();
  });
}

test('training stays on over a reload, and a second tap switches it off', { timeout: 60_000 }, async () => {
  const { ref, game, snaps } = await playBoth([tapMenu(0), control('training'), 'snap:on']);
  assertSamePictures('kept', snaps, ref);
  await game.page.evaluate(() => kk.whenStored());
  await game.reload();
  assert.equal(await pressed(game, 'training'), 'true', 'on after the reload, before a game');
  assertSamePictures('reloaded', await game.play([tapMenu(0), 'snap:on']), ref);
  await game.play([control('training')]);
  await game.waiting();
  assert.equal(await pressed(game, 'training'), 'false');
  assert.deepEqual(game.problems, []);
  await game.close();
});
