// The page around the picture: on a phone held upright the notice line shows whole (it
// wraps), and in full screen only the picture (and on a phone the pad) is shown.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Game, phoneViewport, sharedBrowser } from './lib/harness.mjs';
import { seconds } from './lib/scripts.mjs';

const shared = sharedBrowser();

// The longest notice the page keeps: the one of a browser that refuses IndexedDB.
const refuseIndexedDb = () => {
  const refuse = () => { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); };
  Object.defineProperty(IDBFactory.prototype, 'open', { value: refuse });
};

test('on a phone held upright the notice line shows whole, below the picture', { timeout: 60_000 }, async () => {
  const game = await Game.open(shared.browser, shared.server.url, { seconds, phone: true, init: refuseIndexedDb });
  const notice = game.page.locator('#notice', { hasText: /kunnes sivu suljetaan\.$/ });
  await notice.waitFor();
  const shown = await notice.evaluate((el) => ({
    cut: el.scrollWidth > el.clientWidth || el.scrollHeight > el.clientHeight,
    bottom: el.getBoundingClientRect().bottom,
    top: el.getBoundingClientRect().top,
  }));
  assert.equal(shown.cut, false);
  assert.ok(shown.bottom <= phoneViewport.height, `the notice ends at ${shown.bottom}`);
  const canvas = await game.canvasBox();
  assert.ok(canvas.y + canvas.height <= shown.top, 'the picture stays above the notice');
  assert.deepEqual(game.problems, []);
  await game.close();
});

// Full screen shows the picture, and on a phone the pad beside or below it; never the row of
// controls or the notice line.
for (const { tag, phone, shown } of [
  { tag: 'a desktop', phone: false, shown: [true, false] },
  { tag: 'a phone', phone: true, shown: [true, true] },
]) {
  test(`in full screen on ${tag} only the picture and the pad are shown, and the row comes back after`, { timeout: 60_000 }, async () => {
    const game = await Game.open(shared.browser, shared.server.url, { seconds, phone });
    const visible = () => game.page.evaluate(() => ['screen', 'pad', 'links', 'notice']
      .map((id) => document.getElementById(id).getBoundingClientRect().height > 0));
    assert.deepEqual(await visible(), [...shown, true, true]);
    if (await game.page.locator('#more').isVisible()) await game.page.locator('#more').click();  // a narrow row
    await game.page.locator('#full').click();
    await game.page.waitForFunction(() => document.fullscreenElement !== null);
    await game.waiting();
    assert.deepEqual(await visible(), [...shown, false, false]);
    await game.page.evaluate(() => document.exitFullscreen());
    await game.page.waitForFunction(() => document.fullscreenElement === null);
    assert.deepEqual(await visible(), [...shown, true, true]);
    assert.deepEqual(game.problems, []);
    await game.close();
  });
}
