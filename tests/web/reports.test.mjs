// "Strategia" and "Tilastot" on a phone held upright: the dialog shows the native game's
// reports for the same moment and the same files (web_reference's report:NAME), and it closes
// by its button, Esc and a tap outside, keeping the keys from the game while it is open.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Game, sharedBrowser } from './lib/harness.mjs';
import { reference } from './lib/reference.mjs';
import { seconds, tap, tapMenu } from './lib/scripts.mjs';

const shared = sharedBrowser();

// The dialog read back as a report: its title, its blocks and the chart's hands.
function shownReport(page) {
  return page.evaluate(() => {
    const blocks = [];
    for (const el of document.getElementById('report-body').children) {
      if (el.tagName === 'H3') {
        blocks.push({ kind: 'heading', text: el.textContent });
      } else if (el.tagName === 'P') {
        blocks.push({ kind: 'text', text: Array.from(el.childNodes, (n) => (n.nodeName === 'BR' ? '\n' : n.textContent)).join('') });
      } else if (el.querySelector('table')) {
        const t = el.querySelector('table'), rows = Array.from(t.tBodies[0].rows);
        blocks.push({
          kind: 'table',
          head: t.tHead ? Array.from(t.tHead.rows[0].cells, (c) => c.textContent) : [],
          rows: rows.map((r) => Array.from(r.cells, (c) => c.textContent)),
          marked: rows.findIndex((r) => r.classList.contains('marked')),
        });
      }
    }
    const chart = document.querySelector('#report-body svg');
    return { title: document.getElementById('report-title').textContent, blocks, hands: chart ? Number(chart.dataset.hands) : 0 };
  });
}

// The native report in the shape the dialog shows, its folder the page's.
function expected(native, dir) {
  const json = JSON.parse(JSON.stringify(native).replaceAll(dir, '/data/kultakuningas'));
  const blocks = json.blocks.map((b) => (b.kind === 'table'
    ? { kind: 'table', head: b.head, rows: b.rows, marked: b.marked }
    : { kind: b.kind, text: b.text }));
  return { title: json.title, blocks, hands: json.money.length };
}

// Opens a report by its control and waits until its count is done.
async function openReport(game, id) {
  await game.control(id);
  await game.page.locator('#report[open]').waitFor();
  await game.page.locator('#report-pending').waitFor({ state: 'hidden' });
  return shownReport(game.page);
}

// Two hands by taps: two pairs held and drawn, then the 5 alone (a costly hold) drawn.
const twoHands = [tapMenu(0), tap('deal'), tap('hold1'), tap('hold2'), tap('hold3'), tap('hold5'), tap('deal'),
  tap('collect'), tap('deal'), tap('hold4'), tap('deal')];

const cases = [
  { name: 'Strategia in hold selection marks the deal\'s line', id: 'strategy', report: 'strategy',
    script: [tapMenu(0), tap('deal')], marked: true },
  { name: 'Strategia at stake 4 before a deal is the joker game\'s chart', id: 'strategy', report: 'strategy',
    script: [tapMenu(0), tap('bet'), tap('bet'), tap('bet')], marked: false },
  { name: 'Tilastot with no history says so', id: 'stats', report: 'stats', script: [] },
  { name: 'Tilastot after two hands', id: 'stats', report: 'stats', script: twoHands },
];

for (const c of cases) {
  test(`${c.name}, as the native report`, { timeout: 60_000 }, async () => {
    const [ref, game] = await Promise.all([
      reference([...c.script, `report:${c.report}`], { seconds, mouse: true }),
      Game.open(shared.browser, shared.server.url, { seconds, phone: true }),
    ]);
    await game.play(c.script);
    await game.waiting();
    const native = ref.reports.get(c.report);
    const shown = await openReport(game, c.id);
    assert.deepEqual(shown, expected(native, ref.dir));
    if (c.marked !== undefined) assert.equal(shown.blocks.some((b) => b.kind === 'table' && b.marked >= 0), c.marked);
    assert.deepEqual(game.problems, []);
    await game.close();
  });
}

const closings = [
  { name: 'its button', close: (game) => game.page.locator('#report-close').tap() },
  { name: 'Esc', close: (game) => game.page.keyboard.press('Escape') },
  { name: 'a tap outside', close: (game) => game.page.touchscreen.tap(180, 5) },
];

for (const c of closings) {
  test(`the dialog keeps the keys from the game and closes by ${c.name}, giving the keys back`, { timeout: 60_000 }, async () => {
    const game = await Game.open(shared.browser, shared.server.url, { seconds, phone: true });
    await game.play([tapMenu(0)]);
    await game.waiting();
    const pressed = () => game.page.locator('#training').getAttribute('aria-pressed');
    await game.control('stats');
    await game.page.locator('#report[open]').waitFor();
    await game.page.keyboard.press('F2');  // training's key: the game must not see it
    await c.close(game);
    await game.page.locator('#report').waitFor({ state: 'hidden' });
    await game.waiting();
    assert.equal(await pressed(), 'false', 'the key went to the dialog');
    assert.equal(await game.page.evaluate(() => document.activeElement?.id), 'screen');
    await game.page.keyboard.press('F2');
    await game.waiting();
    assert.equal(await pressed(), 'true', 'the next key goes to the game');
    assert.deepEqual(game.problems, []);
    await game.close();
  });
}

test('Tilastot over a long history shows its first figures at once and says how many hands are still to count', { timeout: 120_000 }, async () => {
  const played = await reference(twoHands, { seconds, mouse: true });
  const [header, ...lines] = played.file('historia.csv').toString().split('\n').filter(Boolean);
  const history = [header, ...Array.from({ length: 400 }, (_, i) => lines[i % lines.length])].join('\n') + '\n';
  const [ref, game] = await Promise.all([
    reference(['report:stats'], { seconds, mouse: true, files: { 'historia.csv': history } }),
    Game.open(shared.browser, shared.server.url, { seconds, phone: true }),
  ]);
  await game.page.evaluate((text) => FS.writeFile('/data/kultakuningas/historia.csv', text), history);
  await game.control('stats');
  await game.page.locator('#report-pending', { hasText: /^\d+ kättä vielä laskematta$/ }).waitFor();
  await game.page.locator('#report-pending').waitFor({ state: 'hidden' });  // counted in the game's waits
  assert.deepEqual(await shownReport(game.page), expected(ref.reports.get('stats'), ref.dir));
  assert.deepEqual(game.problems, []);
  await game.close();
});
