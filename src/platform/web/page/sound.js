// The sound: the C++ half stamps each tone change with the program's time, and the page's
// AudioWorklet renders the changes with the window's synthesiser, built into a WebAssembly
// module of its own (kultakuningas-speaker.wasm, fetched when the sound starts), on the audio
// thread: no timer of the page's pumps it.

// The worklet's processor; the page hands its source to the audio thread as text.
function speakerProcessor() {
  // The page's clock may run this much faster than the audio's before the offset follows it.
  const clockDrift = 1e-4;
  // Of a tap, the blocks that go to the page in one message.
  const tapBlocks = 16;
  class Speaker extends AudioWorkletProcessor {
    constructor(options) {
      super();
      const o = options.processorOptions;
      const imports = {};
      for (const i of WebAssembly.Module.imports(o.module)) (imports[i.module] ??= {})[i.name] = () => 0;
      this.wasm = new WebAssembly.Instance(o.module, imports).exports;
      if (this.wasm._initialize) this.wasm._initialize();  // the C++ library's start
      // The synthesiser renders a block behind its stamps by at least the block itself.
      const samplesAt = this.wasm.kk_synth_open(sampleRate, Math.max(o.latency, 128 / sampleRate + 0.0015));
      this.samples = new Float32Array(this.wasm.memory.buffer, samplesAt, 1024);  // its memory never grows
      this.offset = null;  // the page's clock less the audio clock, in seconds
      this.offsetAt = 0;
      this.rendering = false;  // before the first block the audio clock stands still
      // How far the audio clock's blocks come in bursts ahead of the page's clock: the changes
      // are rendered that much later, so that one taken in the middle of a burst is in time.
      this.lowest = Infinity;
      this.spread = o.spread;
      this.tap = o.tap ? { changes: [], blocks: [] } : null;
      this.port.onmessage = (e) => this.take(e.data);
    }
    // The page's clock at the audio clock's now: the largest offset seen, for the messages
    // come late, never early; it is let go slowly, so a drift of the two clocks is followed.
    pageClock() {
      return currentTime + this.offset - clockDrift * (currentTime - this.offsetAt);
    }
    // A message: the page's clock when it was posted, and tone changes [at, hz] in seconds. Its
    // time tells of the clocks only once the audio clock runs (see ready).
    take(m) {
      if ('tap' in m) this.tap = m.tap ? { changes: [], blocks: [] } : null;
      if (m.sent === undefined) return;
      for (const [at, hz] of m.changes) {
        this.wasm.kk_synth_change(at, hz);
        if (this.tap) this.tap.changes.push([at, hz, m.sent, currentTime]);
      }
      if (this.rendering) this.clocks(m.sent - currentTime);
    }
    // The page's clock less the audio clock as one message saw it.
    clocks(seen) {
      if (this.offset === null || seen > this.pageClock() - currentTime) {
        this.offset = seen;
        this.offsetAt = currentTime;
      }
      this.lowest = Math.min(this.lowest, seen);
      const spread = Math.min(0.05, this.offset - this.lowest);
      if (spread > this.spread + 0.001) this.port.postMessage({ spread: (this.spread = spread) });
    }
    // The first block asks the page for its clock (ready); the synthesiser keeps its own from
    // the audio clock and the page's estimate (kk_synth_render).
    process(inputs, outputs) {
      const out = outputs[0][0];
      if (!this.rendering) this.port.postMessage({ ready: true });
      this.rendering = true;
      if (this.offset === null) return true;
      // In a silence the block stays as it comes, all zeros, and the synthesiser does no work.
      const frames = this.wasm.kk_synth_render(out.length, currentTime, this.pageClock() - this.spread);
      if (frames) out.set(this.samples.subarray(0, frames));
      if (this.tap) this.record(out);
      return true;
    }
    // A tap (for tests) sends the changes as taken ([at, hz, posted, the audio clock then, heard
    // how long after at]) and the samples of each block, with the audio clock's time.
    record(out) {
      const tap = this.tap;
      const delay = this.wasm.kk_synth_delay() + this.spread;
      for (const c of tap.changes) if (c.length === 4) c.push(delay);
      tap.blocks.push({ audio: currentTime, samples: out.slice() });
      if (tap.blocks.length < tapBlocks) return;
      this.port.postMessage({ changes: tap.changes, blocks: tap.blocks });
      this.tap = { changes: [], blocks: [] };
    }
  }
  registerProcessor('kk-speaker', Speaker);
}

const audio = {
  ctx: null, node: null, allowed: false, opening: null, ended: false, held: [], quietTimer: 0, sounding: false,
  module: null, tapping: false, record: { changes: [], blocks: [] }, pending: [],
  // Each change is heard this long after its stamp, and later only where the audio thread
  // took it after its place (the worklet then moves it and those after it, and the tone stays whole).
  latency: 0.004,
  // The bursts of the audio clock as the last context saw them (see the worklet's spread); at
  // first the browser's own output buffer (burstOf), so a tone comes whole from the start.
  spread: 0,
  // Tones held for an opening older than this are dropped (those from before the first gesture).
  holdSeconds: 0.5,
  // The context closes after this much silence, as the window closes its sound device: an open
  // one keeps the browser's audio threads and the sound server at work, some 1.5 % of a core.
  // (Suspending it would rest them too, but each suspension and resumption costs about as much
  // as a second open, and a hand's silences are shorter than that.)
  quietMs: 2000,
  // Called in a key's or a tap's event: the browser lets sound start there, and from then on
  // the page may open its audio again whenever a tone comes. A sound closed after a silence
  // opens again here too, while the program still waits for the input: the new context takes
  // the page some milliseconds, which would otherwise fall into the steps of the tones after it.
  start() {
    if (typeof AudioWorkletNode === 'undefined') return;
    this.allowed = true;
    this.open();
  },
  // The synthesiser's module, compiled once for every opening: fetched, or for a page opened
  // from a file, which may not fetch, from kultakuningas.wasm.js. A failed fetch is tried again
  // at the next opening.
  compiled() {
    if (this.module) return this.module;
    const bytes = Module.speakerWasm
      ? Promise.resolve(Uint8Array.from(atob(Module.speakerWasm), (c) => c.charCodeAt(0)))
      : fetch('kultakuningas-speaker.wasm').then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error(r.statusText))));
    this.module = bytes.then((b) => WebAssembly.compile(b));
    this.module.catch(() => (this.module = null));
    return this.module;
  },
  // Opens an audio context with the speaker's worklet; the tones asked for meanwhile are held
  // and play whole, as late as the opening took.
  open() {
    if (this.ctx || this.opening || this.ended || document.hidden) return;
    let ctx;
    try {
      ctx = new AudioContext({ latencyHint: 'interactive' });
    } catch (e) {
      return;
    }
    this.opening = ctx;
    const url = URL.createObjectURL(new Blob([`(${speakerProcessor})();`], { type: 'text/javascript' }));
    Promise.all([this.compiled(), ctx.audioWorklet.addModule(url)]).then(([module]) => {
      URL.revokeObjectURL(url);
      if (this.opening !== ctx) return;  // closed meanwhile
      this.opening = null;
      const spread = Math.max(this.spread, this.burstOf(ctx));
      const processorOptions = { module, latency: this.latency, spread, tap: this.tapping };
      this.node = new AudioWorkletNode(ctx, 'kk-speaker', { numberOfInputs: 0, outputChannelCount: [1], processorOptions });
      this.node.port.onmessage = (e) => this.tapped(e.data);
      this.node.connect(ctx.destination);
      this.ctx = ctx;
      if (ctx.state !== 'running') ctx.resume().catch(() => {});
      this.release();
    }, () => {
      URL.revokeObjectURL(url);
      if (this.opening === ctx) this.opening = null;
      ctx.close().catch(() => {});
    });
  },
  // The audio clock's bursts as the browser's output buffer makes them: the buffer in whole
  // blocks of 128 frames, all rendered at once (a browser that tells no buffer: 10 ms).
  burstOf(ctx) {
    const frames = (ctx.baseLatency > 0 ? ctx.baseLatency : 0.01) * ctx.sampleRate;
    return (Math.ceil(frames / 128 - 1e-6) * 128) / ctx.sampleRate;
  },
  // The held tones go to the worklet with their stamps, but for those too old to play late.
  release() {
    const old = performance.now() / 1000 - this.holdSeconds;
    this.post(this.held.filter(([at]) => at >= old));
    this.held = [];
    clearTimeout(this.quietTimer);
    if (!this.sounding) this.quietTimer = setTimeout(() => this.close(), this.quietMs);
  },
  post(changes) {
    this.node.port.postMessage({ sent: performance.now() / 1000, changes });
  },
  // The changes of one run of the program go in one message once it sleeps: a sweep's steps
  // would otherwise cost the audio thread a message each, some hundreds a deal.
  queue(change) {
    this.pending.push(change);
    if (this.pending.length === 1) queueMicrotask(() => this.flush());
  },
  flush() {
    if (this.node && this.pending.length) this.post(this.pending);
    this.pending = [];
  },
  // Each tone change of the C++ half (0 Hz: silence), stamped atMs on the program's clock.
  tone(hz, atMs = performance.now()) {
    const change = [atMs / 1000, hz];
    this.sounding = hz !== 0;
    if (this.node) this.queue(change);
    else if (this.held.length < 4096) this.held.push(change);
    clearTimeout(this.quietTimer);
    // Opened in a task of its own: a new context takes the page some milliseconds, which the
    // program's clock would otherwise add to the tone it sleeps through.
    if (hz && this.allowed && !this.ctx) after(0, () => this.open());
    else if (!hz && (this.ctx || this.opening)) this.quietTimer = setTimeout(() => this.close(), atMs - performance.now() + this.quietMs);
  },
  close() {
    clearTimeout(this.quietTimer);
    const ctx = this.ctx || this.opening;
    this.ctx = this.node = this.opening = null;
    if (ctx) ctx.close().catch(() => {});
  },
  // A hidden page is silent at once, and opens its sound again at the first tone once shown.
  visibilityChanged() {
    if (document.hidden) this.close();
    else if (this.allowed && this.held.some(([, hz]) => hz)) this.open();
  },
  // Turns the tap of the worklet's output on or off (for tests); what it sends gathers in record.
  tap(on) {
    this.tapping = on;
    if (this.node) this.node.port.postMessage({ tap: on });
  },
  // What the worklet tells: that its clock runs, the spread, or the tap's record.
  tapped(m) {
    if (m.ready) return void (this.node && this.post([]));
    if (m.spread) return void (this.spread = m.spread);
    this.record.changes.push(...m.changes);
    this.record.blocks.push(...m.blocks);
  },
  stop() {
    this.ended = true;
    this.close();
  },
};
document.addEventListener('visibilitychange', () => audio.visibilityChanged());
