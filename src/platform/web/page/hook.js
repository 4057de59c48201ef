// The read-only hook globalThis.kk that the browser tests and benchmarks use, and the
// program's input wait as it tells it.
const stats = {
  frames: 0, fullFrames: 0, convertMs: 0, lastFrameMs: 0, maxFrameMs: 0, tilesLast: 0,
  firstFrameAt: 0, firstWaitAt: 0,
};
const waiters = [];

// Whether the program sits in an input wait with nothing unread and the picture shown. Work
// done in a wait's polls (a busy sleep) is part of that wait: input ends it at once.
function waitingNow() {
  const s = current;
  if (!s || ended || s.kind < SLEEP.key || s.kind === SLEEP.frame) return false;
  const kind = s.kind === SLEEP.busy ? SLEEP.mouse : s.kind;  // keys and presses alike
  return !Module._kk_input_pending(kind) && !Module._kk_picture_behind() && !display.sizePending;
}

function checkWaiting() {
  if (!waitingNow()) return;
  controls.refresh();
  if (!stats.firstWaitAt) {
    stats.firstWaitAt = performance.now();
    performance.mark('kk-title-complete');
  }
  const kind = kindNames[current.kind];
  while (waiters.length) waiters.shift()(kind);
}

globalThis.kk = Object.freeze({
  whenWaiting() {
    return new Promise((resolve) => {
      waiters.push(resolve);
      display.fit();  // a size the page took just now counts, though no resize event came yet
      if (Module.calledRun) checkWaiting();
    });
  },
  picture() {
    if (!Module.calledRun) return null;  // no picture before the program runs
    const palette = [];
    for (let i = 0; i < 16; ++i) palette.push(Module._kk_palette_entry(i) >>> 0);
    const at = Module._kk_screen();
    return { palette, index: HEAPU8.slice(at, at + 640 * 480) };
  },
  stats() {
    return Object.assign({}, stats, {
      wasmMemoryBytes: HEAPU8 ? HEAPU8.length : 0,
      changesMerged: Module.calledRun ? Module._kk_changes_merged() : 0,
    });
  },
  // Resolves once the folder's writes so far are in IndexedDB.
  whenStored() {
    return files.sync().then(() => undefined);
  },
});
