// The canvas: its size in whole device pixels, its frames, the backing store put on it.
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
