// The sound: an AudioWorklet plays what the C++ half's synthesiser renders.
// The worklet plays the samples the synthesiser renders, in order; when they run out it is
// silent until a little is queued again.
const workletSource = `class Speaker extends AudioWorkletProcessor {
constructor() {
  super(); this.queue = []; this.at = 0; this.queued = 0; this.playing = false;
  this.port.onmessage = (e) => { this.queue.push(e.data); this.queued += e.data.length; };
}
process(inputs, outputs) {
  const out = outputs[0][0]; let k = 0;
  if (!this.playing && this.queued >= sampleRate * 0.02) this.playing = true;
  while (this.playing && k < out.length && this.queue.length) {
    const b = this.queue[0], n = Math.min(out.length - k, b.length - this.at);
    out.set(b.subarray(this.at, this.at + n), k); k += n; this.at += n; this.queued -= n;
    if (this.at >= b.length) { this.queue.shift(); this.at = 0; }
  }
  if (k < out.length) { out.fill(0, k); this.playing = false; }
  return true;
}
}
registerProcessor('kk-speaker', Speaker);`;

const audio = {
  ctx: null, node: null, allowed: false, opening: false, ended: false, timer: 0, quietSince: 0,
  // Called in a key's or a tap's event: the browser lets sound start there, and from then
  // on the page may open its audio again whenever a tone comes.
  start() {
    if (this.allowed || typeof AudioWorkletNode === 'undefined') return;
    this.allowed = true;
    this.open();
  },
  // Opens an audio context with the speaker's worklet; the tones asked for meanwhile wait in
  // the C++ half and play whole, as late as the opening took.
  open() {
    if (this.ctx || this.opening || this.ended) return;
    let ctx;
    try {
      ctx = new AudioContext({ latencyHint: 'interactive' });
    } catch (e) {
      return;
    }
    this.opening = true;
    const url = URL.createObjectURL(new Blob([workletSource], { type: 'text/javascript' }));
    ctx.audioWorklet.addModule(url).then(() => {
      URL.revokeObjectURL(url);
      this.opening = false;
      if (this.ended) return void ctx.close().catch(() => {});
      this.node = new AudioWorkletNode(ctx, 'kk-speaker', { numberOfInputs: 0, outputChannelCount: [1] });
      this.node.connect(ctx.destination);
      this.ctx = ctx;
      if (ctx.state !== 'running') ctx.resume().catch(() => {});
      Module._kk_audio_open(ctx.sampleRate);
      this.quietSince = performance.now();
      this.timer = setInterval(() => this.tick(), 10);
    }, () => {
      this.opening = false;
      ctx.close().catch(() => {});
    });
  },
  tone(hz) {
    if (hz) this.quietSince = 0;
    else if (!this.quietSince) this.quietSince = performance.now();
    if (hz && this.allowed && !this.ctx) this.open();
  },
  pump() {
    if (this.timer) Module._kk_audio_pump();
  },
  // Renders on; after two seconds of silence the context closes, as the window closes its
  // sound device: even a suspended context keeps the browser's audio threads at work.
  tick() {
    Module._kk_audio_pump();
    if (this.quietSince && performance.now() - this.quietSince > 2000) this.close();
  },
  close() {
    clearInterval(this.timer);
    this.timer = 0;
    if (!this.ctx) return;
    Module._kk_audio_closed();
    this.ctx.close().catch(() => {});
    this.ctx = this.node = null;
  },
  play(ptr, frames) {
    if (!this.node || this.ctx.state !== 'running') return;  // nothing piles up unplayed
    const samples = HEAPF32.slice(ptr >> 2, (ptr >> 2) + frames);
    this.node.port.postMessage(samples, [samples.buffer]);
  },
  stop() {
    this.ended = true;
    this.close();
  },
};
