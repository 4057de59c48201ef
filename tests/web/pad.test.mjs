// The pad of the game's buttons on a phone: its size and place upright and sideways, a hand
// played by it in both input modes against the same hand by keys, a pad press against a
// click on the same button, the title's menu by taps with the mouse off, and buttons that
// do not act where the game takes no press.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Game, sharedBrowser } from './lib/harness.mjs';
import { seconds, startGame, tap } from './lib/scripts.mjs';

const shared = sharedBrowser();
const upright = { width: 360, height: 740 }, sideways = { width: 740, height: 360 };

// The game on a phone of this viewport (touch, a coarse pointer), waiting on the title.
async function openPhone(viewport) {
  const game = await Game.open(shared.browser, null, { seconds, phone: true });
  await game.page.setViewportSize(viewport);
  await game.goto(shared.server.url);
  return game;
}

// The pad's button with these words (a menu item's, or a game button's first line).
const padButton = (game, words) => game.page.locator('#pad button:visible', { hasText: words }).first();
async function press(game, words, nth = 0) {
  await game.page.locator('#pad button:visible', { hasText: words }).nth(nth).tap();
  await game.waiting();
}
const holdOf = (game, position) => game.page.locator('#pad .pad-button[data-id="' + position + '"]');
const call = (game, name) => game.page.evaluate((f) => Module[f](), name);

// The screen without palette entry 2, which blinks on its own clock.
async function screen(game) {
  return game.page.evaluate(() => {
    const { index, palette } = kk.picture();
    let h = 0;
    for (const v of index) h = (Math.imul(h, 31) + v) | 0;
    return { index: h, palette: palette.filter((_, i) => i !== 2) };
  });
}

for (const [name, viewport] of [['upright', upright], ['sideways', sideways]]) {
  test(`held ${name}, every pad button is a thumb's size, on the screen and off the picture`, { timeout: 60_000 }, async () => {
    const game = await openPhone(viewport);
    const canvas = await game.canvasBox();
    for (const mode of ['menu', 'game']) {
      if (mode === 'game') await press(game, 'Aloita peli');
      const boxes = await game.page.evaluate(() => [...document.querySelectorAll('#pad button')]
        .filter((b) => b.offsetWidth > 0).map((b) => ({ text: b.textContent, ...b.getBoundingClientRect().toJSON() })));
      assert.equal(boxes.length, mode === 'menu' ? 6 : 12, `${mode}: the pad's buttons`);
      for (const b of boxes) {
        const where = `${mode} "${b.text}" at ${b.x},${b.y} ${b.width}x${b.height}`;
        assert.ok(b.width >= 44 && b.height >= 44, where);
        assert.ok(b.x >= 0 && b.y >= 0 && b.right <= viewport.width && b.bottom <= viewport.height, where);
        const apart = b.right <= canvas.x || b.x >= canvas.x + canvas.width || b.bottom <= canvas.y || b.y >= canvas.y + canvas.height;
        assert.ok(apart, `${where} lies over the picture`);
      }
    }
    assert.deepEqual(game.problems, []);
    await game.close();
  });
}

test('with a fine pointer there is no pad, and the picture keeps its 640 x 480', { timeout: 60_000 }, async () => {
  const game = await Game.open(shared.browser, shared.server.url, { seconds });
  assert.equal(await game.page.locator('#pad').isVisible(), false);
  const box = await game.canvasBox();
  assert.deepEqual([box.width, box.height], [640, 480]);
  await game.close();
});

// Start, deal two pairs, hold them, draw, and collect the win at the offer.
const handByPad = ['Jako', 'h1', 'h2', 'h3', 'h5', 'Jako', 'Voiton'];
const handByKeys = [...startGame, 'Space', '1', '2', '3', '5', 'Space', 'v'];

for (const mouse of [true, false]) {
  test(`a hand by the pad alone, mouse ${mouse ? 'on' : 'off'}, ends as the same hand by keys`, { timeout: 90_000 }, async () => {
    const [keys, game] = await Promise.all([Game.open(shared.browser, shared.server.url, { seconds }), openPhone(upright)]);
    for (const k of handByKeys) {
      await keys.waiting();
      await keys.key(k);
    }
    await keys.waiting();
    if (!mouse) await press(game, 'Hiiri');  // the phone starts with the mouse on
    assert.equal(await call(game, '_kk_mouse_on'), mouse ? 1 : 0);
    await press(game, 'Aloita peli');
    for (const b of handByPad) {
      if (b.startsWith('h')) {
        await holdOf(game, b.slice(1)).tap();
        await game.waiting();
      } else await press(game, b);
    }
    assert.deepEqual(await screen(game), await screen(keys));
    assert.deepEqual([...game.problems, ...keys.problems], []);
    await Promise.all([game.close(), keys.close()]);
  });
}

// Records each tone change with the program's stamp of it, and each new picture, in ms after
// the press's pointerdown. (The program's clock runs ahead of the page's through short steps:
// the stamp, not the moment of the call, is when the tone sounds.)
const record = () => {
  const log = { tones: [], pictures: [], down: 0 };
  const tone = KK.audio.tone.bind(KK.audio);
  KK.audio.tone = (hz, atMs) => {
    log.tones.push([hz, atMs]);
    tone(hz, atMs);
  };
  document.addEventListener('pointerdown', () => (log.down = performance.now()), true);
  let last = '';
  const look = () => {
    const { index } = kk.picture();
    let h = 0;
    for (let i = 0; i < index.length; i += 7) h = (h * 31 + index[i]) | 0;
    if (String(h) !== last) log.pictures.push((last = String(h)));
    if (log.tones.length < 500) requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
  globalThis.padLog = log;
};

async function pressAndRecord(game, how) {
  await game.page.evaluate(record);
  if (how === 'pad') await padButton(game, 'Panos').tap();
  else await game.play([tap('bet')]);
  await game.waiting();
  await game.page.waitForTimeout(300);
  return game.page.evaluate(() => {
    const l = globalThis.padLog;
    return { tones: l.tones.map(([hz, t]) => [hz, t - l.down]), pictures: l.pictures };
  });
}

test('a pad press shows and sounds as a click on the same button, within 5 ms', { timeout: 90_000 }, async () => {
  const runs = {};
  for (const how of ['pad', 'click']) {
    const game = await openPhone(upright);
    await press(game, 'Aloita peli');
    runs[how] = await pressAndRecord(game, how);
    assert.deepEqual(game.problems, []);
    await game.close();
  }
  const { pad, click } = runs;
  assert.ok(click.tones.length >= 2, `the bet's sweep: ${click.tones.length} tone changes`);
  assert.deepEqual(pad.tones.map(([hz]) => hz), click.tones.map(([hz]) => hz));
  // The sweep's steps alike within 5 ms; its start within a frame of the press, as the
  // program's first step waits for the frame that shows the pressed button.
  const from = (tones) => tones.map(([, t]) => t - tones[0][1]);
  const worst = Math.max(...from(pad.tones).map((t, i) => Math.abs(t - from(click.tones)[i])));
  assert.ok(worst <= 5, `a tone change ${worst.toFixed(1)} ms apart`);
  assert.ok(Math.abs(pad.tones[0][1] - click.tones[0][1]) <= 17, 'the sweep starts a frame apart at most');
  assert.deepEqual(pad.pictures, click.pictures);
});

// What each menu item does once picked: it leaves the menu, or comes back to it lit.
const items = ['Aloita peli', 'Hiiri', 'Peliohjeet', 'Tallenna tilanne', 'Jatka vanhasta', 'Lopeta'];
for (const [k, item] of items.entries()) {
  test(`mouse off, a tap on the button of "${item}" picks it`, { timeout: 60_000 }, async () => {
    const game = await openPhone(upright);
    await game.play([`tap:134,${289 + 30}`]);  // "Hiiri" by a tap: the mouse goes off
    await game.waiting();
    assert.equal(await call(game, '_kk_mouse_on'), 0);
    await game.tap(134, 289 + 30 * k);
    if (k === 5) {
      await game.page.locator('#again').waitFor({ state: 'visible' });
    } else {
      await game.waiting();
      const lit = await call(game, '_kk_menu_lit');
      assert.ok(lit === -1 || lit === k, `the menu's lit item is ${lit}`);
      // "Tallenna tilanne" and "Jatka vanhasta" with no game come back to the menu at once.
      if (k === 1) assert.equal(await call(game, '_kk_mouse_on'), 1, 'the mouse on again by taps only');
      else if (k === 0 || k === 2) assert.equal(lit, -1, 'the menu was left');
    }
    assert.deepEqual(game.problems, []);
    await game.close();
  });
}

test('a pad button does nothing where the game takes no press of it', { timeout: 60_000 }, async () => {
  const game = await openPhone(upright);
  await press(game, 'Aloita peli');
  // Before a deal the holds do not act; after the deal, with nothing held, neither does the draw.
  assert.equal(await holdOf(game, 1).isDisabled(), true);
  const before = await screen(game);
  await holdOf(game, 1).tap({ force: true });
  await game.waiting();
  assert.deepEqual(await screen(game), before);
  await press(game, 'Jako');
  assert.equal(await holdOf(game, 1).isDisabled(), false);
  assert.equal(await padButton(game, 'Jako').isDisabled(), true);
  assert.equal(await padButton(game, 'Panos').isDisabled(), true);
  const dealt = await screen(game);
  await padButton(game, 'Jako').tap({ force: true });
  await game.waiting();
  assert.deepEqual(await screen(game), dealt);
  assert.deepEqual(game.problems, []);
  await game.close();
});

test('sideways with no room for the pad, a tap on a card holds it as a tap on its hold button', { timeout: 60_000 }, async () => {
  const small = { width: 640, height: 360 };
  const [byCard, byButton] = await Promise.all([openPhone(small), openPhone(small)]);
  assert.equal(await byCard.page.locator('#pad').isVisible(), false);
  const dealt = ['tap:134,289', tap('deal')];  // "Aloita peli", the deal
  const [before] = await Promise.all([byCard.play(dealt).then(() => byCard.waiting()).then(() => screen(byCard)),
    byButton.play([...dealt, tap('hold1')])]);
  await byCard.play(['tap:80,285']);  // the first card
  await Promise.all([byCard.waiting(), byButton.waiting()]);
  const held = await screen(byCard);
  assert.notDeepEqual(held, before);
  assert.deepEqual(held, await screen(byButton));
  assert.deepEqual([...byCard.problems, ...byButton.problems], []);
  await Promise.all([byCard.close(), byButton.close()]);
});
