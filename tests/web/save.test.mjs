// Saved games in the page: a save survives a reload and resumes with its money and stake;
// the downloaded POKER.DAT is the native game's file byte for byte; a DOS file brought in
// resumes, and a damaged one is read as the native game reads it.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Game, assertSamePictures, sharedBrowser } from './lib/harness.mjs';
import { reference } from './lib/reference.mjs';
import { seconds, startGame, tap, tapMenu, winningHand } from './lib/scripts.mjs';

const shared = sharedBrowser();

// 3 marks won, the stake raised to 2, the game ended: "Tallenna tilanne" is three Spaces on.
const save = [...startGame, ...winningHand.deal, ...winningHand.holds, ...winningHand.draw, 'v', 'p', 'v',
  'Space', 'Space', 'Space', 'Enter', 'type:matti', 'Enter', 'snap:saved'];
// From the title as the program starts: "Jatka vanhasta" is three Spaces on.
const resume = (name) => ['Space', 'Space', 'Space', 'Enter', `type:${name}`, 'Enter', 'snap:resumed'];

test('a save survives a reload, resumes by its name, and downloads as the native file', { timeout: 120_000 }, async () => {
  const saved = await reference(save, { seconds });
  const nativeFile = saved.file('POKER.DAT');
  const resumed = await reference(resume('matti'), { seconds, files: { 'POKER.DAT': nativeFile } });
  assert.deepEqual([resumed.snaps.get('resumed').state.winnings, resumed.snaps.get('resumed').state.bet], [3, 2]);

  const game = await Game.open(shared.browser, shared.server.url, { seconds });
  assertSamePictures('save', await game.play(save), saved);
  assert.deepEqual(await game.download('Lataa POKER.DAT'), nativeFile);
  await game.reload();
  assertSamePictures('resume', await game.play(resume('matti')), resumed);
  assert.deepEqual(game.problems, []);
  await game.close();
});

// A file of the DOS game: CR LF line ends, a CP437 name ("MÄKI", the ä as 0x84), two records.
const dosFile = Buffer.from('MATTI\r\r\n3\r\n2\r\nM\x84KI\r\r\n57\r\n3\r\n', 'latin1');
// Damaged: names with no number after them, a line far longer than a record's, digits that are
// no number, control bytes, and no line end at the end.
const damaged = Buffer.concat([Buffer.from('M\x84KI\r\r\n'.repeat(3), 'latin1'), Buffer.alloc(5000, 0x41),
  Buffer.from('\r\n\xff\xfe9999999999999\r\n-7\x1a\x00garbage', 'latin1')]);

// money: the winnings and the stake of the game resumed, null when none is.
const broughtCases = [
  { tag: 'dos', file: dosFile, by: 'chooser', name: 'mäki', money: [57, 3] },
  { tag: 'damaged', file: damaged, by: 'drop', name: 'mäki', money: null },
];

for (const c of broughtCases) {
  test(`a ${c.tag} POKER.DAT brought in (${c.by}) is read as the native game reads it`, { timeout: 60_000 }, async () => {
    const ref = await reference(resume(c.name), { seconds, files: { 'POKER.DAT': c.file } });
    const { state } = ref.snaps.get('resumed');
    assert.deepEqual(state.credits === 0 ? [state.winnings, state.bet] : null, c.money);
    const game = await Game.open(shared.browser, shared.server.url, { seconds });
    await game.bring('POKER.DAT', c.file, { by: c.by });
    assertSamePictures(c.tag, await game.play(resume(c.name)), ref);
    assert.deepEqual(await game.download('Lataa POKER.DAT'), c.file);
    assert.deepEqual(game.problems, []);
    await game.close();
  });
}

test('on a touch screen the name goes in through the on-screen keyboard, and the game resumes', { timeout: 60_000 }, async () => {
  const script = [tapMenu(4), 'type:mäki', 'Enter', 'snap:resumed'];
  const ref = await reference(script, { seconds, mouse: true, files: { 'POKER.DAT': dosFile } });
  const game = await Game.open(shared.browser, shared.server.url, { seconds, touch: true });
  await game.bring('POKER.DAT', dosFile);
  await game.play([tapMenu(4)]);
  await game.waiting();
  // The name entry waits for keys: the page's text field has the focus, so a phone shows its keyboard.
  assert.equal(await game.page.evaluate(() => document.activeElement?.id), 'typing');
  await game.page.keyboard.insertText('mäki');
  assertSamePictures('phone', await game.play(['Enter', 'snap:resumed']), ref);
  assert.deepEqual(game.problems, []);
  await game.close();
});

// What an on-screen keyboard sends for "pää": a keyboard with word suggestions composes the
// word ("p", "pä", "pää") and then commits it; a plain one sends each letter as it is typed.
const keyboardCases = [
  { tag: 'composed', steps: [['Input.imeSetComposition', 'p'], ['Input.imeSetComposition', 'pä'],
    ['Input.imeSetComposition', 'pää'], ['Input.insertText', 'pää']] },
  { tag: 'letters', steps: [['Input.insertText', 'p'], ['Input.insertText', 'ä'], ['Input.insertText', 'ä']] },
];

for (const c of keyboardCases) {
  test(`a name typed on a phone's keyboard (${c.tag}) is saved as the word`, { timeout: 90_000 }, async () => {
    // A hand won and collected by taps, the game ended, then "Tallenna tilanne".
    const before = [tapMenu(0), tap('deal'), ...['hold1', 'hold2', 'hold3', 'hold5'].map(tap), tap('deal'),
      tap('collect'), tap('collect'), tapMenu(3)];
    const ref = await reference([...before, 'type:pää', 'snap:typed', 'Enter', 'snap:saved'], { seconds, mouse: true });
    const game = await Game.open(shared.browser, shared.server.url, { seconds, touch: true });
    await game.play(before);
    await game.waiting();
    assert.equal(await game.page.evaluate(() => document.activeElement?.id), 'typing');
    const cdp = await game.context.newCDPSession(game.page);
    for (const [method, text] of c.steps) {
      await cdp.send(method, method === 'Input.insertText' ? { text }
        : { text, selectionStart: text.length, selectionEnd: text.length });
    }
    assertSamePictures(c.tag, await game.play(['snap:typed', 'Enter', 'snap:saved']), ref);
    assert.deepEqual(await game.download('Lataa POKER.DAT'), ref.file('POKER.DAT'));
    assert.deepEqual(game.problems, []);
    await game.close();
  });
}
