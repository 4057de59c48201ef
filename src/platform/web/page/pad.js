// The pad: the game's buttons, and the title's menu while it is up, as buttons a thumb hits
// beside or below the picture on a touch screen.
// A press goes in as the game's own input: with the mouse on, a press and a release at the
// button's place on the screen (as a tap there); with it off, the button's key.
const fine = typeof matchMedia === 'function' && matchMedia('(pointer: fine)').matches;
const padMin = 44;  // the least size of a pad button, CSS pixels
const padGap = 6;
// Rows of the game screen's buttons by ButtonId: the holds, then the double-up's and help,
// then the stake's, the collection's and the deal.
const padRows = [[1, 2, 3, 4, 5], [12, 6, 7, 8], [9, 10, 11]];

const pad = {
  table: null, el: null, menu: null, buttons: new Map(), items: [], room: '', mode: '', acting: 0, lit: -1,
  palette: null, held: null,
  // Builds the pad from the game's table of buttons; nothing where the pointer is fine.
  open() {
    this.el = $('pad');
    if (fine || !this.el || !Module._kk_buttons) return;
    this.table = JSON.parse(UTF8ToString(Module._kk_buttons()));
    const game = element('div', '', 'pad-game');
    for (const row of padRows) {
      const line = element('div', '', 'pad-row');
      for (const id of row) line.append(this.button(this.table.buttons[id - 1]));
      game.append(line);
    }
    this.menu = element('div', '', 'pad-menu');
    for (const item of this.table.menu) {
      const b = element('button', item.text, 'pad-item');
      b.type = 'button';
      this.wire(b, { x: item.x, y: item.y, item: item.item });
      this.items.push(b);
      this.menu.append(b);
    }
    this.el.replaceChildren(game, this.menu);
    this.fit();
    window.addEventListener('resize', () => this.fit());
    new ResizeObserver(() => this.fit()).observe($('play'));
  },
  button(info) {
    const b = element('button', '', 'pad-button');
    b.type = 'button';
    info.labels.forEach((label, i) => {
      if (i) b.append(document.createElement('br'));
      b.append(label);
    });
    b.dataset.id = info.id;
    this.wire(b, { x: info.x + (info.w >> 1), y: info.y + (info.h >> 1), key: String.fromCharCode(info.key), id: info.id });
    this.buttons.set(info.id, { el: b, info });
    return b;
  },
  wire(b, target) {
    b.addEventListener('pointerdown', (e) => this.down(e, b, target));
    b.addEventListener('pointerup', (e) => this.up(e, b));
    b.addEventListener('pointercancel', (e) => this.up(e, b));
    b.addEventListener('contextmenu', (e) => e.preventDefault());
    // A click from the keyboard or an assistive tool: a press and a release at once.
    b.addEventListener('click', (e) => {
      if (e.detail === 0 && !b.disabled && !this.held) {
        this.press(b, target);
        this.release();
      }
    });
  },
  down(e, b, target) {
    e.preventDefault();
    if (b.disabled || this.held || e.button !== 0) return;
    b.setPointerCapture(e.pointerId);
    this.press(b, target);
  },
  up(e, b) {
    if (!this.held || this.held.el !== b) return;
    this.release();
  },
  // The press of a target: a menu item, or a game button by its key or its place.
  press(b, target) {
    if (ended || !Module.calledRun || !display.ctx) return;
    audio.start();
    const mouse = Module._kk_mouse_on();
    if (!mouse && target.item !== undefined) Module._kk_menu_pick(target.item);
    else if (!mouse) Module._kk_key(textArg(target.key), 0);
    const [x, y] = screenToCanvas(target.x, target.y);
    if (mouse) Module._kk_pointer(1, x, y, 1);
    this.held = { el: b, mouse, x, y };
    inputCame();
  },
  release() {
    const h = this.held;
    this.held = null;
    if (!h || !h.mouse || ended || !Module.calledRun) return;
    Module._kk_pointer(2, h.x, h.y, 1);
    inputCame();
  },
  // The game's state as the pad shows it: the menu on the title, else the buttons that act.
  refresh() {
    if (!this.table) return;
    const lit = Module._kk_menu_lit(), acting = lit >= 0 ? 0 : Module._kk_acting_buttons();
    const mode = lit >= 0 ? 'menu' : 'game';
    if (mode !== this.mode) {
      this.mode = mode;
      this.el.dataset.mode = mode;
    }
    if (acting !== this.acting) {
      this.acting = acting;
      this.buttons.forEach((b, id) => (b.el.disabled = !((acting >> id) & 1)));
    }
    if (lit !== this.lit) {
      this.lit = lit;
      this.items.forEach((b, k) => b.classList.toggle('lit', k === lit));
    }
    this.paint();
  },
  // The buttons in the screen's present colours (the deal button blinks).
  paint() {
    if (!this.table || !this.room) return;
    const rgb = (i) => '#' + (Module._kk_palette_entry(i) >>> 0).toString(16).padStart(6, '0').slice(-6);
    const palette = Array.from({ length: 16 }, (_, i) => rgb(i));
    // Only what an entry that changed colours is set again: a blink changes one button.
    const was = this.palette || [];
    const changed = (i) => palette[i] !== was[i];
    if (!palette.some((c, i) => changed(i))) return;
    this.palette = palette;
    this.buttons.forEach((b) => {
      if (changed(b.info.face)) b.el.style.background = palette[b.info.face];
      if (changed(b.info.ink)) b.el.style.color = palette[b.info.ink];
    });
    const menu = { '--menu-face': 7, '--menu-lit': 14, '--menu-ink': 12 };
    Object.keys(menu).forEach((name) => changed(menu[name]) && this.el.style.setProperty(name, palette[menu[name]]));
  },
  // The pad where the picture leaves room for it at its full size: below it on a screen held
  // upright, beside it held sideways; else none, and a tap on a card holds it.
  fit() {
    if (!this.table) return;
    const play = $('play'), W = play.clientWidth, H = play.clientHeight;
    let room = '';
    if (W * 3 <= H * 4) {
      const free = H - Math.floor((W * 3) / 4);
      if (free >= 3 * padMin + 4 * padGap) room = 'below';
      play.style.setProperty('--pad-size', room ? `${free}px` : '0px');
    } else {
      const free = W - Math.floor((H * 4) / 3);
      if (free >= 5 * padMin + 6 * padGap) room = 'beside';
      play.style.setProperty('--pad-size', room ? `${free}px` : '0px');
    }
    if (room === this.room) return;
    this.room = room;
    play.dataset.pad = room;
    this.el.hidden = !room;
    this.palette = null;
    if (Module.calledRun) this.paint();
  },
  // With no pad, a tap on a card in hold selection is a tap on the hold button below it.
  cardTap(x, y) {
    if (this.room || !this.table || !((this.acting >> 1) & 0x1f)) return null;
    const [sx, sy] = canvasToScreenPoint(x, y);
    for (let id = 1; id <= 5; ++id) {
      const b = this.table.buttons[id - 1];
      if (sx >= b.x && sx < b.x + b.w && sy >= this.table.cardTop && sy < b.y) return screenToCanvas(b.x + (b.w >> 1), b.y + (b.h >> 1));
    }
    return null;
  },
};

// A point of the screen (640 x 480) as a canvas position in backing pixels, within its pixel.
function screenToCanvas(x, y) {
  const c = display.canvas;
  return [Math.floor(((x + 0.5) * c.width) / 640), Math.floor(((y + 0.5) * c.height) / 480)];
}

function canvasToScreenPoint(x, y) {
  const c = display.canvas;
  return [Math.floor((x * 640) / c.width), Math.floor((y * 480) / c.height)];
}
