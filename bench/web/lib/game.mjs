// The game in a page, driven by keys as a player would: each key's wait, from the key's
// event in the page to the program's next input wait with the picture on the canvas.

// In the page: the time of the latest key's event, taken before the page's own listeners.
const recordKeys = () => {
    addEventListener('keydown', () => (globalThis.__kkBenchKeyAt = performance.now()), true);
};

// In the page: Date.now() fixed at a second, which fixes the deals. Playwright's clock would
// do it too, but it puts its own timers in place of the page's, and every delay of the game
// then costs the page more than it does a player.
const fixDate = (ms) => {
    Date.now = () => ms;
};

// Opens the page and waits for the complete title. fixedSeconds fixes the page's Date.now(),
// and with it the deals, at that second.
export async function openGame(page, url, { fixedSeconds = null } = {}) {
    if (fixedSeconds !== null) await page.addInitScript(fixDate, fixedSeconds * 1000);
    await page.addInitScript(recordKeys);
    await page.goto(url);
    await page.waitForFunction(() => globalThis.kk && typeof kk.whenWaiting === 'function');
    await page.evaluate(() => kk.whenWaiting());
}

export const stats = (page) => page.evaluate(() => kk.stats());

// Presses a key and returns the milliseconds from its event to the next wait. The wait is
// asked for once the key's event has gone through the page's listeners, so that the key is
// in the program's queue and the answer is the wait after it.
export async function press(page, key) {
    await page.evaluate(() => {
        globalThis.__kkBenchKeyAt = null;
        globalThis.__kkBenchNext = new Promise((resolve) => {
            addEventListener(
                'keydown',
                () => setTimeout(() => kk.whenWaiting().then((kind) => resolve({ at: performance.now(), kind }))),
                { capture: true, once: true },
            );
        });
    });
    await page.keyboard.press(key);
    const r = await page.evaluate(async () => {
        const next = await globalThis.__kkBenchNext;
        return { ms: next.at - globalThis.__kkBenchKeyAt, kind: next.kind };
    });
    return r.ms;
}

// From the complete title to the wait before the first deal: Space moves the menu's
// highlight from "Hiiri" round to "Aloita peli", Enter starts the game.
export async function startGame(page) {
    for (let i = 0; i < 5; ++i) await press(page, 'Space');
    return press(page, 'Enter');
}

// One hand by keys (Space, F1, h and Esc, Space), its waits in ms, the frames of its deal
// and the WebAssembly memory after F1 and after the hand. The deals of the bench's fixed
// second pay nothing, so the draw ends in the wait before the next deal.
export async function playHand(page) {
    const before = await stats(page);
    const deal = await press(page, 'Space');
    const dealt = await stats(page);
    const f1 = await press(page, 'F1');
    const afterF1 = await stats(page);
    const helpOpen = await press(page, 'h');
    const helpClose = await press(page, 'Escape');
    const draw = await press(page, 'Space');
    const after = await stats(page);
    return {
        waits: { deal, f1, help: helpOpen + helpClose, draw },
        helpOpen,
        helpClose,
        dealFrames: dealt.frames - before.frames,
        dealMerged: dealt.changesMerged - before.changesMerged,
        memoryAfterF1: afterF1.wasmMemoryBytes,
        memoryAfterHand: after.wasmMemoryBytes,
    };
}
