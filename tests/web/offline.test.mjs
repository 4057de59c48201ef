// The page without a network: after one visit its service worker serves it with the server
// gone; and opened as a file it plays too (with no service worker to register).
import assert from 'node:assert/strict';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { test } from 'node:test';
import { Game, assertSamePictures, sharedBrowser, startServer, webDir } from './lib/harness.mjs';
import { reference } from './lib/reference.mjs';
import { seconds, startGame, winningHand } from './lib/scripts.mjs';

const shared = sharedBrowser({ server: false });

const script = ['snap:title', ...startGame, ...winningHand.deal, 'snap:dealt'];

async function playsAsTheHost(game, tag) {
  const ref = await reference(script, { seconds });
  assertSamePictures(tag, await game.play(script), ref);
}

test('after one visit the page reloads and plays with the server stopped and the network off', { timeout: 90_000 }, async () => {
  const server = await startServer();
  let game;
  try {
    game = await Game.open(shared.browser, server.url, { seconds });
    // The page links its icon, so that no browser asks for /favicon.ico.
    const icon = await game.page.locator('link[rel~="icon"]').first().getAttribute('href');
    assert.ok(icon, 'the page links no icon');
    assert.equal(await game.page.evaluate(async (href) => (await fetch(href)).status, icon), 200);
    await game.page.evaluate(() => navigator.serviceWorker.ready);
  } finally {
    await server.stop();
  }
  await game.context.setOffline(true);
  await game.reload();
  await playsAsTheHost(game, 'offline');
  assert.deepEqual(game.problems, []);
  await game.close();
});

// Counts the page's calls to register a service worker.
const countRegistrations = () => {
  globalThis.registrations = 0;
  const sw = navigator.serviceWorker;
  if (sw) sw.register = () => (globalThis.registrations++, Promise.reject(new Error('counted')));
};

test('opened as a file the page plays and registers no service worker', { timeout: 60_000 }, async () => {
  const url = pathToFileURL(path.join(webDir, 'index.html')).href;
  const game = await Game.open(shared.browser, url, { seconds, init: countRegistrations });
  await playsAsTheHost(game, 'file');
  assert.equal(await game.page.evaluate(() => globalThis.registrations), 0);
  assert.deepEqual(game.problems, []);
  await game.close();
});
