// The page's half of the web host, put before emscripten's code (--pre-js): the canvas and
// its frames, the program's sleeps, keys and pointer events, Web Audio, the files in
// IndexedDB, the row of controls and links, the report dialogs, the console, and the read-only
// hook globalThis.kk that the browser tests and benchmarks use. The C++ half calls it through
// KK; it calls the C++ half through the kk_* exports.
var KK = (function () {
  'use strict';
  // The game's data folder: an IDBFS folder, so its files live in the page's IndexedDB.
  const folder = '/data/kultakuningas';
  const SLEEP = { delay: 0, key: 1, poll: 2, mouse: 3, frame: 4, busy: 5 };
  const kindNames = ['delay', 'key', 'poll', 'mouse', 'frame', 'busy'];
  const $ = (id) => document.getElementById(id);
  const coarse = typeof matchMedia === 'function' && matchMedia('(pointer: coarse)').matches;

  // One line under the canvas. A passing word goes after a while; a lasting one (that saves
  // last only until the page closes) stays, and comes back after a passing one.
  let lastingNotice = '', noticeTimer = 0;
  function notice(text, lasting = false) {
    const el = $('notice');
    if (!el) return;
    if (lasting) lastingNotice = text;
    el.textContent = text;
    clearTimeout(noticeTimer);
    if (!lasting) noticeTimer = setTimeout(() => (el.textContent = lastingNotice), 8000);
  }

  // Writes UTF-8 text where the C++ half reads it (a buffer of 256 bytes).
  function textArg(text) {
    const ptr = Module._kk_text_buffer();
    stringToUTF8(text, ptr, 256);
    return ptr;
  }

  // ---- the hook ----
  const stats = {
    frames: 0, fullFrames: 0, convertMs: 0, lastFrameMs: 0, maxFrameMs: 0, tilesLast: 0,
    firstFrameAt: 0, firstWaitAt: 0,
  };
  const waiters = [];
  let current = null;  // the program's sleep: { kind, resolve, cancel, late }
  let ended = false;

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

  // ---- the sleeps of the program ----
  // Browsers hold a chain of timers to at least 4 ms each, which would stretch the sweeps'
  // 2 ms steps to twice their length and a deal by half a second; so a sleep shorter than that
  // ends on messages the page posts to itself, which no browser holds back. (A task posted
  // with a delay, scheduler.postTask, keeps the length of each step but made a whole deal three
  // times as long.) Returns the function that cancels the call.
  const channel = new MessageChannel();
  const onMessage = [];
  channel.port1.onmessage = () => onMessage.shift()();
  function after(ms, fn) {
    if (ms >= 4) {
      const timer = setTimeout(fn, ms);
      return () => clearTimeout(timer);
    }
    const due = performance.now() + ms;
    let live = true;
    const tick = () => {
      if (!live) return;
      if (performance.now() >= due) fn();
      else onMessage.push(tick), channel.port2.postMessage(0);
    };
    onMessage.push(tick);
    channel.port2.postMessage(0);
    return () => (live = false);
  }

  function endSleep(s, inputCame) {
    if (current !== s) return;
    s.cancel();
    current = null;
    s.resolve(inputCame ? 1 : 0);
  }

  function timeUp(s) {
    if (document.hidden) s.late = true;  // a hidden game waits where it is
    else endSleep(s, false);
  }

  // Sleeps for ms (negative: until input or for good); input ends it unless it is a delay.
  function sleep(ms, kind) {
    return new Promise((resolve) => {
      const s = { kind, resolve, cancel: () => {}, late: false };
      current = s;
      if (ms >= 0 && kind !== SLEEP.frame) s.cancel = after(ms, () => timeUp(s));
      if (kind === SLEEP.frame) display.wantFrame();
      if (kind === SLEEP.key && coarse) typing.show();
      else if (kind === SLEEP.mouse) typing.hide();
      audio.pump();
      checkWaiting();
    });
  }

  function inputCame() {
    const s = current;
    if (s && s.kind >= SLEEP.key && s.kind !== SLEEP.frame) endSleep(s, true);
  }

  document.addEventListener('visibilitychange', () => {
    if (!document.hidden && current && current.late) endSleep(current, false);
  });

  // ---- the canvas ----
  const maxBackingWidth = 2880;
  const display = {
    canvas: null, ctx: null, image: null, width: 640, height: 480, frameAsked: 0, sizePending: false,
    open() {
      const canvas = $('screen');
      const ctx = canvas && canvas.getContext ? canvas.getContext('2d', { alpha: false, willReadFrequently: true }) : null;
      if (!ctx) return 0;
      this.canvas = canvas;
      this.ctx = ctx;
      this.fit();
      this.applySize();
      new ResizeObserver(() => this.fit()).observe($('stage'));
      window.addEventListener('resize', () => this.fit());
      return 1;
    },
    close() {
      if (this.canvas) this.canvas.hidden = true;
      this.ctx = null;
    },
    // The largest 4:3 area of whole device pixels in the free space above the link row.
    fit() {
      if (!this.canvas) return;
      const stage = $('stage');
      const dpr = window.devicePixelRatio || 1;
      let w = Math.floor(Math.min(stage.clientWidth * dpr, (stage.clientHeight * dpr * 4) / 3));
      w = Math.max(4, w - (w % 4));
      const cssW = w / dpr;
      // Past 4.5 times the picture, the backing store stays at 4 times, which the browser
      // enlarges by nearest pixels: the program's memory stays within its 64 MB.
      if (w > maxBackingWidth) w = 4 * 640;
      const h = (w / 4) * 3;
      this.canvas.style.width = cssW + 'px';
      this.canvas.style.height = (cssW / 4) * 3 + 'px';
      if (w !== this.canvas.width || h !== this.canvas.height) {
        this.next = [w, h];
        this.sizePending = true;
        this.wantFrame();
      }
    },
    // The backing store takes the size of its displayed area, in the frame that redraws it.
    applySize() {
      if (!this.next) return;
      [this.width, this.height] = this.next;
      this.next = null;
      this.sizePending = false;
      this.canvas.width = this.width;
      this.canvas.height = this.height;
      this.image = null;
      if (Module.calledRun) Module._kk_resized();
    },
    wantFrame() {
      if (!this.frameAsked && this.ctx) this.frameAsked = requestAnimationFrame(() => this.frame());
    },
    frame() {
      this.frameAsked = 0;
      if (!this.ctx) return;
      if (this.sizePending) this.applySize();
      const start = performance.now();
      const sent = Module._kk_frame();
      const end = performance.now();
      if (sent >= 0) {
        if (!stats.frames) {
          stats.firstFrameAt = end;
          performance.mark('kk-first-picture');
        }
        ++stats.frames;
        if (sent >> 16) ++stats.fullFrames;
        stats.tilesLast = sent & 0xffff;
        stats.lastFrameMs = end - start;
        stats.convertMs += end - start;
        stats.maxFrameMs = Math.max(stats.maxFrameMs, end - start);
      }
      if (current && current.kind === SLEEP.frame) endSleep(current, false);
      checkWaiting();
    },
    // Puts a rectangle of the backing store (RGBA pixels in the program's memory) on the canvas.
    put(ptr, w, h, x, y, rw, rh) {
      let img = this.image;
      if (!img || img.data.buffer !== HEAPU8.buffer || img.ptr !== ptr || img.width !== w || img.height !== h) {
        img = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, ptr, w * h * 4), w, h);
        img.ptr = ptr;
        this.image = img;
      }
      this.ctx.putImageData(img, 0, 0, x, y, rw, rh);
    },
    pointer(visible) {
      if (this.canvas) this.canvas.style.cursor = visible ? 'default' : 'none';
    },
  };

  // ---- keys, taps and the mouse ----
  const buttonMask = [1, 4, 2];  // the browser's left, middle, right
  function onKey(e) {
    if (ended || e.isComposing || document.querySelector('dialog[open]') || !Module.calledRun) return;
    const mods = (e.ctrlKey ? 1 : 0) | (e.altKey ? 2 : 0) | (e.metaKey ? 4 : 0) |
      (e.getModifierState && e.getModifierState('AltGraph') ? 8 : 0);
    const taken = Module._kk_key(textArg(e.key), mods);
    if (taken === 2) toggleFullscreen();
    if (taken) e.preventDefault();
    audio.start();
    inputCame();
  }

  function canvasPoint(e) {
    const c = display.canvas;
    const r = c.getBoundingClientRect();
    return [Math.floor(((e.clientX - r.left) * c.width) / r.width),
      Math.floor(((e.clientY - r.top) * c.height) / r.height)];
  }

  function onPointer(e, kind) {
    if (ended || !Module.calledRun || !display.ctx) return;
    const [x, y] = canvasPoint(e);
    const mask = kind === 0 ? 0 : buttonMask[e.button] || 0;
    if (kind === 1) {
      e.preventDefault();
      display.canvas.setPointerCapture(e.pointerId);
      audio.start();
      if (current && current.kind === SLEEP.key && coarse) typing.show();
    }
    Module._kk_pointer(kind, x, y, mask);
    if (kind !== 0) inputCame();
  }

  // The on-screen keyboard of a touch device: a field off the picture takes the text. A
  // keyboard that composes a word (word suggestions) changes it in the field many times before
  // it commits it: the game is given each change as Backspaces and the new letters, so that its
  // name box shows the word being composed once; the field empties once the word is committed.
  const typing = {
    sent: [],  // the characters of the field that the game has
    show() {
      const f = $('typing');
      if (f && document.activeElement !== f) f.focus({ preventScroll: true });
    },
    hide() {
      const f = $('typing');
      if (f && document.activeElement === f) f.blur();
    },
    // Backspace and Enter on an empty field go as keys; text goes into the field and on to input().
    beforeInput(e) {
      const type = e.inputType;
      const empty = e.target.value === '';
      if (type === 'deleteContentBackward' && empty) this.key(e, 'Backspace');
      else if (type === 'insertLineBreak' || type === 'insertParagraph') this.key(e, 'Enter');
    },
    key(e, name) {
      e.preventDefault();
      if (ended || !Module.calledRun) return;
      Module._kk_key(textArg(name), 0);
      audio.start();
      inputCame();
    },
    // The game gets what changed in the field since it last looked; committed text leaves the field.
    changed(e) {
      const f = e.target;
      const now = Array.from(f.value);
      if (!ended && Module.calledRun) this.send(now);
      if (!e.isComposing) {
        f.value = '';
        this.sent = [];
      }
    },
    send(now) {
      let same = 0;
      while (same < now.length && same < this.sent.length && now[same] === this.sent[same]) ++same;
      if (same === now.length && same === this.sent.length) return;
      for (let i = same; i < this.sent.length; ++i) Module._kk_key(textArg('Backspace'), 0);
      if (same < now.length) Module._kk_text(textArg(now.slice(same).join('')));
      this.sent = now;
      audio.start();
      inputCame();
    },
  };

  // ---- the controls beside the picture: the game's keys for a finger ----
  const controls = {
    training: -1, choosing: -1, trainingAsked: -1,
    // The game's state as the controls show it; read whenever the program waits for input.
    refresh() {
      const training = Module._kk_training_mode(), choosing = Module._kk_choosing_holds();
      if (this.trainingAsked >= 0) {
        // The game switches training only before a deal and in hold selection.
        if (training === this.trainingAsked) notice('Harjoittelun voi kytkeä ennen jakoa ja korttien valinnassa.');
        this.trainingAsked = -1;
      }
      if (training !== this.training) {
        this.training = training;
        $('training').setAttribute('aria-pressed', training ? 'true' : 'false');
      }
      if (choosing !== this.choosing) {
        this.choosing = choosing;
        $('best').disabled = !choosing;
      }
    },
    // Gives the game a key of its own by its KeyboardEvent.key name, as if typed.
    press(key) {
      if (ended || !Module.calledRun) return;
      if (key === 'F2') this.trainingAsked = Module._kk_training_mode();
      Module._kk_key(textArg(key), 0);
      audio.start();
      inputCame();
      focusGame();
    },
  };

  // The keys go to the game again: the name's field on a touch screen in a key wait, else the canvas.
  function focusGame() {
    if (coarse && current && current.kind === SLEEP.key) typing.show();
    else if (display.canvas) display.canvas.focus({ preventScroll: true });
  }

  function toggleMenu(open) {
    const menu = $('files');
    menu.classList.toggle('open', open);
    $('more').setAttribute('aria-expanded', open ? 'true' : 'false');
  }

  // ---- the reports: the strategy chart and the statistics as HTML ----
  // A report comes from C++ as JSON: a title, blocks (heading, text, table) in reading order,
  // for the statistics the money after each hand and the hands still to be counted.
  const reports = {
    timer: 0, last: '', kind: '',
    // The report's JSON from its export, or null when this build has none.
    read(kind, restart) {
      const f = kind === 'strategy' ? Module._kk_strategy_report : Module._kk_stats_report;
      if (!f || !Module.calledRun) return null;
      return UTF8ToString(kind === 'strategy' ? f() : f(restart));
    },
    open(kind) {
      if (ended) return;
      const json = this.read(kind, 1);
      if (json === null) return void notice('Tämä versio ei osaa näyttää raporttia.');
      this.kind = kind;
      this.last = '';
      const dialog = $('report');
      if (!dialog.open) {
        focusGame();  // where the dialog gives the focus back when it closes
        dialog.showModal();
      }
      this.show(json);  // open first: the chart takes the width the sheet has
      $('report-body').scrollTop = 0;
      const marked = $('report-body').querySelector('tr.marked');
      if (marked) marked.scrollIntoView({ block: 'center' });  // the line that applies now
      $('report-close').focus({ preventScroll: true });
    },
    // Shows the report; the statistics are read again every 250 ms while hands are still counted.
    show(json) {
      clearTimeout(this.timer);
      if (json === this.last) return void (this.timer = setTimeout(() => this.poll(), 250));
      this.last = json;
      let report;
      try {
        report = JSON.parse(json);
      } catch (e) {
        report = { title: 'Raportti', blocks: [{ kind: 'text', text: 'Raporttia ei voitu lukea.' }] };
      }
      const body = $('report-body'), top = body.scrollTop;
      $('report-title').textContent = report.title || '';
      body.replaceChildren(...(report.blocks || []).map(reportBlock));
      if (Array.isArray(report.money) && report.money.length) body.append(moneyChart(report.money, body.clientWidth - 24));
      body.scrollTop = top;
      const pending = Number(report.pending) || 0, line = $('report-pending');
      line.hidden = pending <= 0;
      line.textContent = pending > 0 ? `${pending} ${pending === 1 ? 'käsi' : 'kättä'} vielä laskematta` : '';
      if (pending > 0 && this.kind === 'stats') this.timer = setTimeout(() => this.poll(), 250);
    },
    poll() {
      if (!$('report').open) return;
      const json = this.read(this.kind, 0);
      if (json !== null) this.show(json);
    },
    closed() {
      clearTimeout(this.timer);
      this.kind = '';
      setTimeout(focusGame, 0);  // after the dialog's own return of the focus
    },
  };

  const wrappedLine = 60;

  // One block of a report as elements; text is set as text, never parsed as HTML.
  function reportBlock(block) {
    if (block.kind === 'heading') return element('h3', block.text);
    if (block.kind === 'table') return reportTable(block);
    // The printout wraps its paragraphs at 80 letters: a line break after a long line only
    // wraps, and stays a line feed in the text, which the page shows as a space.
    const p = document.createElement('p');
    const lines = String(block.text || '').split('\n');
    lines.forEach((line, i) => {
      if (i) p.append(lines[i - 1].length >= wrappedLine ? '\n' : document.createElement('br'));
      p.append(line);
    });
    return p;
  }

  function element(tag, text, className) {
    const el = document.createElement(tag);
    el.textContent = text == null ? '' : String(text);
    if (className) el.className = className;
    return el;
  }

  // Figures (money, shares, counts) line up on the right.
  const figure = /^[-+\u2212]?\d{1,3}(?:[ \u00a0]\d{3})*(?:[.,]\d+)?(?: ?(?:%|mk))?$/;

  function reportTable(block) {
    const table = document.createElement('table');
    if (Array.isArray(block.head) && block.head.length) {
      const row = document.createElement('tr');
      for (const cell of block.head) row.append(element('th', cell));
      table.createTHead().append(row);
    }
    const body = table.createTBody();
    (block.rows || []).forEach((cells, i) => {
      const row = document.createElement('tr');
      for (const cell of cells) row.append(element('td', cell, figure.test(String(cell)) ? 'number' : ''));
      if (i === block.marked) {
        row.className = 'marked';
        row.setAttribute('aria-current', 'true');
      }
      body.append(row);
    });
    const wrap = element('div', '', 'table');
    wrap.append(table);
    return wrap;
  }

  // The money after each hand as a line over the hands, with its extremes and zero marked.
  // Drawn at the width it is shown at (CSS pixels), so that its labels keep the page's size.
  function moneyChart(money, width) {
    const ns = 'http://www.w3.org/2000/svg', W = Math.max(280, Math.min(800, width || 600)), H = 200;
    const left = 44, right = 8, top = 24, bottom = 24;
    const svg = document.createElementNS(ns, 'svg');
    const make = (tag, attrs, text) => {
      const el = document.createElementNS(ns, tag);
      for (const [k, v] of Object.entries(attrs)) el.setAttribute(k, v);
      if (text !== undefined) el.textContent = text;
      svg.append(el);
      return el;
    };
    svg.setAttribute('viewBox', `0 0 ${W} ${H}`);
    svg.setAttribute('role', 'img');
    svg.setAttribute('aria-label', `Rahat kunkin käden jälkeen, ${money.length} kättä`);
    svg.dataset.hands = String(money.length);
    const low = Math.min(0, ...money), high = Math.max(1, ...money);
    const x = (i) => left + (money.length < 2 ? 0 : (i * (W - left - right)) / (money.length - 1));
    const y = (v) => top + ((high - v) * (H - top - bottom)) / (high - low);
    make('text', { x: left - 6, y: 14, 'text-anchor': 'end' }, 'mk');
    make('line', { x1: left, y1: y(0), x2: W - right, y2: y(0), stroke: '#555' });
    make('line', { x1: left, y1: top, x2: left, y2: H - bottom, stroke: '#555' });
    for (const v of new Set([high, 0, low])) make('text', { x: left - 6, y: y(v) + 4, 'text-anchor': 'end' }, String(v));
    make('text', { x: left, y: H - 6 }, '1');
    make('text', { x: W - right, y: H - 6, 'text-anchor': 'end' }, `${money.length}. käsi`);
    const points = money.map((v, i) => `${x(i).toFixed(1)},${y(v).toFixed(1)}`).join(' ');
    make('polyline', { points, fill: 'none', stroke: '#ff5', 'stroke-width': 1.5, 'vector-effect': 'non-scaling-stroke' });
    return svg;
  }

  function toggleFullscreen() {
    const d = document;
    if (d.fullscreenElement) d.exitFullscreen().catch(() => {});
    else if (d.documentElement.requestFullscreen) d.documentElement.requestFullscreen().catch(() => {});
  }

  // ---- sound ----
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

  // ---- the files ----
  // Every answer of IndexedDB is waited for at most this long: a database that is blocked, or
  // whose open or write never answers, must not hold the game.
  const storageWaitMs = 2500;
  const lastingWords = 'tallennukset säilyvät vain, kunnes sivu suljetaan.';
  const failingWords = 'uudet tallennukset eivät säily.';

  // Runs fn(done) and resolves with what it gives done, or with { late: true } when it gave
  // nothing within ms; a later answer is dropped.
  function within(ms, fn) {
    return new Promise((resolve) => {
      let answered = false;
      const done = (r) => {
        if (answered) return;
        answered = true;
        clearTimeout(timer);
        resolve(r);
      };
      const timer = setTimeout(() => done({ late: true }), Math.max(0, ms));
      try {
        fn(done);
      } catch (e) {
        done({ error: e });
      }
    });
  }

  const files = {
    kept: false,  // the folder reaches IndexedDB
    chain: Promise.resolve({ ok: true }),
    later: false,
    stored: new Map(),  // the folder's files as IndexedDB last took them, name to bytes
    restoring: false,  // the folder is being put back: its writes are no new saves
    failing: false,  // the last write to storage failed, and the notice line says so
    mounted: null,  // the folder's mount
    stamp: 0,  // the newest time a file of the folder has been given
    writing: null,  // the done() of the write under way, which an aborted transaction ends
    // Before main: the folder is mounted and filled from IndexedDB. A browser that refuses
    // IndexedDB (a private window, storage off) or never answers leaves a folder in memory alone.
    mount() {
      FS.mkdir('/data');
      FS.mkdir(folder);
      // The game's fsync (emscripten's fd_sync calls the mount's syncfs) answers at once: the
      // write to IndexedDB, timed, is filesWritten's, which comes once the file is closed.
      const type = Object.assign({}, IDBFS, { syncfs: (mount, populate, done) => done(null) });
      this.mounted = FS.mount(type, {}, folder).mount;
      addRunDependency('kk-files');
      this.load().then((r) => {
        this.loaded(r);
        removeRunDependency('kk-files');
      });
      // A hand's history line goes to IndexedDB soon after, without holding the game up:
      // every write and rename into the folder asks for a write of the folder.
      const write = FS.write, rename = FS.rename;
      FS.write = function (stream) {
        const n = write.apply(this, arguments);
        if (stream.path && stream.path.startsWith(folder) && !files.restoring) files.soon();
        return n;
      };
      FS.rename = function (from, to) {
        rename.apply(this, arguments);
        if (String(to).startsWith(folder) || String(to).indexOf('/') < 0) files.soon();
      };
    },
    // The folder as read at the start (r of load()): what storage kept, and its newest time.
    loaded(r) {
      if (r.ok) this.stored = this.readFolder();
      else this.lost(r);
      this.kept = !!r.ok;
      this.stored.forEach((bytes, name) => {
        this.stamp = Math.max(this.stamp, FS.stat(`${folder}/${name}`).mtime.getTime());
      });
      if (r.ok) this.checkRoom();
    },
    // Opens the database and reads the folder from it: { ok } or what went wrong.
    load() {
      const until = performance.now() + storageWaitMs;
      return this.open(until).then((r) => (r.ok ? within(until - performance.now(), (done) =>
        IDBFS.syncfs(this.mounted, true, (err) => done(err ? { error: err } : { ok: true }))) : r));
    },
    // The database, opened once, by the time until (IDBFS asserts, and so stops the program,
    // where there is no IndexedDB at all); a database found closed is opened again, and one
    // opened too late is closed again.
    open(until) {
      if (typeof indexedDB === 'undefined' || !indexedDB) return Promise.resolve({ unreachable: true });
      const cached = IDBFS.dbs[folder];
      try {
        if (cached) cached.transaction(IDBFS.DB_STORE_NAME).abort();
      } catch (e) {
        delete IDBFS.dbs[folder];  // closed: the browser gives no event for every close
      }
      let gaveUp = false;
      return within(until - performance.now(), (done) => IDBFS.getDB(folder, (err, db) => {
        // IDBFS passes no error object when the open fails: then there is no database either.
        if (err || !db) return done({ error: err, unreachable: true });
        if (gaveUp) {
          delete IDBFS.dbs[folder];
          return db.close();
        }
        this.watch(db);
        done({ ok: true });
      })).then((r) => {
        if (r.late) gaveUp = true;
        return r;
      });
    },
    // A closed database leaves IDBFS's cache, and every transaction's abort (a quota too small
    // for a write aborts it without an error event, which IDBFS does not hear) ends its write.
    watch(db) {
      if (db.kkWatched) return;
      db.kkWatched = true;
      db.addEventListener('close', () => {
        if (IDBFS.dbs[folder] === db) delete IDBFS.dbs[folder];
      });
      const transaction = db.transaction;
      db.transaction = function () {
        const t = transaction.apply(this, arguments), owner = files.writing;
        t.addEventListener('abort', () => owner && owner({ error: t.error || new DOMException('', 'AbortError') }));
        return t;
      };
    },
    // The files of the folder, name to bytes.
    readFolder() {
      const out = new Map();
      for (const name of FS.readdir(folder)) {
        const path = `${folder}/${name}`;
        if (FS.isFile(FS.stat(path).mode)) out.set(name, FS.readFile(path));
      }
      return out;
    },
    // Storage that cannot be reached (none, refused, full at the start, or no answer) leaves
    // the saves in memory, as the notice line says for good; while writes fail (storage
    // full), the notice line says so until one gets through.
    lost(r) {
      const full = r.error && r.error.name === 'QuotaExceededError';
      if (this.kept && !r.late && !r.unreachable) {
        if (!this.failing) notice(`${full ? 'Selaimen tallennustila on täynnä' : 'Selain ei tallenna'}: ${failingWords}`, true);
        this.failing = true;
        return;
      }
      this.kept = false;
      const why = r.late ? 'Selaimen tallennustila ei vastaa' : full ? 'Selaimen tallennustila on täynnä' : 'Selain ei anna tallentaa';
      notice(`${why}: ${lastingWords}`, true);
    },
    // A write got through after failed ones.
    regained() {
      if (!this.failing) return;
      this.failing = false;
      notice('', true);
      notice('Selain tallentaa taas.');
    },
    // A start with less room than a save needs says so at once.
    checkRoom() {
      if (!navigator.storage || !navigator.storage.estimate) return;
      navigator.storage.estimate().then((e) => {
        if (e.quota - e.usage < 65536) notice('Selaimen tallennustila on lähes täynnä: tallennus voi epäonnistua.');
      }, () => {});
    },
    // Writes the folder to IndexedDB, one write after another: { ok } when it got there,
    // else what went wrong. Saves in memory alone count as written.
    sync() {
      this.chain = this.chain.then(() => (this.kept ? this.writeOnce() : { ok: true }));
      return this.chain;
    },
    writeOnce() {
      const until = performance.now() + storageWaitMs;
      return this.open(until).then((r) => {
        if (!r.ok) return r;
        const taken = this.readFolder();
        this.restamp(taken);
        return within(until - performance.now(), (done) => {
          this.writing = done;
          IDBFS.syncfs(this.mounted, false, (err) => done(err ? { error: err } : { ok: true }));
        }).then((w) => {
          this.writing = null;
          if (w.ok) this.stored = taken;
          if (w.ok) this.regained();
          return w;
        });
      }).then((r) => {
        if (!r.ok) this.lost(r);
        return r;
      });
    },
    // IDBFS writes a file only when its time differs from the stored copy's, and two writes in
    // one millisecond (or under a page's fixed clock) share a time: each file changed since the
    // last write gets a time of its own, later than any stored.
    restamp(taken) {
      taken.forEach((bytes, name) => {
        const was = this.stored.get(name);
        if (was && was.length === bytes.length && was.every((b, i) => b === bytes[i])) return;
        this.stamp = Math.max(Date.now(), this.stamp + 1);
        FS.utime(`${folder}/${name}`, this.stamp, this.stamp);
      });
    },
    soon() {
      if (this.later) return;
      this.later = true;
      setTimeout(() => {
        this.later = false;
        this.sync();
      }, 0);
    },
    // A save waits for this before the game goes on: 1 when the file reached storage. After a
    // failed write the folder goes back to what storage kept, so that the page, like the
    // window, keeps and downloads the saves that storage kept, not the record the game called unsaved.
    save() {
      const wasKept = this.kept;  // storage lost meanwhile (by an earlier write) fails this save too
      return this.sync().then((r) => {
        if (r.ok && (this.kept || !wasKept)) return 1;
        this.restore();
        return 0;
      });
    },
    // Puts the folder back as storage last took it (stored).
    restore() {
      this.restoring = true;
      try {
        for (const name of FS.readdir(folder)) {
          const path = `${folder}/${name}`;
          if (FS.isFile(FS.stat(path).mode) && !this.stored.has(name)) FS.unlink(path);
        }
        this.stored.forEach((bytes, name) => FS.writeFile(`${folder}/${name}`, bytes));
      } catch (e) {
        // What could not be put back stays as the game left it.
      } finally {
        this.restoring = false;
      }
    },
    download(name) {
      let data;
      try {
        data = FS.readFile(folder + '/' + name);
      } catch (e) {
        notice(`Tiedostoa ${name} ei vielä ole.`);
        return;
      }
      const type = name.endsWith('.csv') ? 'text/csv' : 'application/octet-stream';
      const url = URL.createObjectURL(new Blob([data], { type }));
      const a = document.createElement('a');
      a.href = url;
      a.download = name;
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(() => URL.revokeObjectURL(url), 10000);
    },
    // A POKER.DAT brought in (chosen or dropped) becomes the saved games once the player says
    // so; written beside the old one and renamed into place, as the game saves.
    bring(file) {
      if (!file || ended) return;
      if (file.size > 65536) {
        notice(`${file.name} on liian suuri ollakseen POKER.DAT.`);
        return;
      }
      const ask = $('ask');
      $('ask-text').textContent = `Otetaanko ${file.name} tallennetuiksi peleiksi? Nykyinen POKER.DAT korvautuu.`;
      ask.onclose = () => {
        if (ask.returnValue !== 'yes') return;
        file.arrayBuffer().then((bytes) => {
          try {
            FS.writeFile(folder + '/POKER.DAT.tuonti', new Uint8Array(bytes));
            FS.rename(folder + '/POKER.DAT.tuonti', folder + '/POKER.DAT');
          } catch (e) {
            notice('POKER.DAT-tiedostoa ei voitu ottaa käyttöön.');
            return;
          }
          // Called saved only once storage has it; else it lasts as long as the page, and a
          // failed save goes back to it.
          this.sync().then((r) => {
            if (r.ok && this.kept) return void notice('Tuotu POKER.DAT on nyt tallennettu peli.');
            this.stored.set('POKER.DAT', new Uint8Array(bytes));
            notice('Tuotu POKER.DAT on käytössä, kunnes sivu suljetaan: selain ei tallentanut sitä.');
          });
        }, () => notice('Tiedostoa ei voitu lukea.'));
      };
      ask.returnValue = '';
      ask.showModal();
    },
  };

  // ---- the console: a text screen of 80 x 25 for the messages outside the picture ----
  const terminal = {
    rows: [], row: 0, column: 0,
    clear() {
      this.rows = Array.from({ length: 25 }, () => []);
      this.row = this.column = 0;
    },
    write(text) {
      if (!this.rows.length) this.clear();
      const moves = /\x1b\[(?:(\d+);(\d+)H|2J|H)/y;
      for (let i = 0; i < text.length;) {
        moves.lastIndex = i;
        const m = moves.exec(text);
        if (m) {
          if (m[0] === '\x1b[2J') this.clear();
          else if (m[1]) [this.row, this.column] = [Math.min(24, m[1] - 1), Math.min(79, m[2] - 1)];
          else this.row = this.column = 0;
          i = moves.lastIndex;
          continue;
        }
        const c = text[i++];
        if (c === '\n') {
          this.newLine();
        } else if (c === '\r') {
          this.column = 0;
        } else {
          if (this.column >= 80) this.newLine();  // a long line wraps, as on a terminal
          this.rows[this.row][this.column++] = c;
        }
      }
      this.show();
    },
    newLine() {
      this.column = 0;
      if (++this.row < 25) return;
      this.rows.shift();
      this.rows.push([]);
      this.row = 24;
    },
    show() {
      const el = $('console');
      el.textContent = this.rows.map((r) => Array.from(r, (c) => c || ' ').join('').trimEnd()).join('\n').trimEnd();
      $('text').hidden = false;
      if (display.canvas) display.canvas.hidden = true;
    },
  };

  // The program has ended: its last words stay, with a way to play again.
  function end() {
    ended = true;
    audio.stop();
    typing.hide();
    terminal.show();
    const again = $('again');
    if (again) again.hidden = false;
  }

  // ---- the page around the canvas ----
  function wirePage() {
    window.addEventListener('keydown', onKey, true);
    const c = $('screen');
    c.addEventListener('pointerdown', (e) => onPointer(e, 1));
    c.addEventListener('pointermove', (e) => onPointer(e, 0));
    c.addEventListener('pointerup', (e) => onPointer(e, 2));
    c.addEventListener('pointercancel', (e) => onPointer(e, 2));
    c.addEventListener('contextmenu', (e) => e.preventDefault());
    const field = $('typing');
    field.addEventListener('beforeinput', (e) => typing.beforeInput(e));
    field.addEventListener('input', (e) => typing.changed(e));
    field.addEventListener('compositionend', (e) => typing.changed(e));
    $('get-dat').addEventListener('click', (e) => {
      e.preventDefault();
      files.download('POKER.DAT');
    });
    $('get-csv').addEventListener('click', (e) => {
      e.preventDefault();
      files.download('historia.csv');
    });
    $('bring').addEventListener('change', (e) => {
      files.bring(e.target.files[0]);
      e.target.value = '';
    });
    $('full').addEventListener('click', () => {
      toggleMenu(false);
      toggleFullscreen();
    });
    $('best').addEventListener('click', () => controls.press('F1'));
    $('training').addEventListener('click', () => controls.press('F2'));
    $('strategy').addEventListener('click', () => reports.open('strategy'));
    $('stats').addEventListener('click', () => reports.open('stats'));
    $('more').addEventListener('click', (e) => {
      e.stopPropagation();
      toggleMenu(!$('files').classList.contains('open'));
    });
    document.addEventListener('click', (e) => {
      if (!$('more').contains(e.target)) toggleMenu(false);
    });
    const report = $('report');
    $('report-close').addEventListener('click', () => report.close());
    // A tap outside the sheet (on its backdrop) closes it too.
    report.addEventListener('click', (e) => {
      if (e.target === report) report.close();
    });
    report.addEventListener('close', () => reports.closed());
    document.addEventListener('dragover', (e) => e.preventDefault());
    document.addEventListener('drop', (e) => {
      e.preventDefault();
      if (e.dataTransfer && e.dataTransfer.files.length) files.bring(e.dataTransfer.files[0]);
    });
  }

  // After the embedded files' own preRun (the shipped POKER.HLP), which comes before this.
  Module.preRun = (Module.preRun || []).concat([() => files.mount()]);
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.info(text);  // the game's own notes, not the page's faults
  Module.onAbort = () => notice('Peli pysähtyi virheeseen. Lataa sivu uudelleen.', true);
  wirePage();

  return {
    sleep, display, audio, files, end, notice,
    console: terminal,
    coarsePointer: () => coarse,
  };
})();
