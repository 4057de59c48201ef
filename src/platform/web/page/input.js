// Keys, taps and the mouse, and the on-screen keyboard's typed text, into the C++ half.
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

// A finger's press on a card, taken as one on its hold button, until the finger lifts.
let cardPress = null;

function onPointer(e, kind) {
  if (ended || !Module.calledRun || !display.ctx) return;
  let [x, y] = canvasPoint(e);
  const mask = kind === 0 ? 0 : buttonMask[e.button] || 0;
  const finger = e.pointerType !== 'mouse';
  if (kind === 1) {
    e.preventDefault();
    display.canvas.setPointerCapture(e.pointerId);
    audio.start();
    if (current && current.kind === SLEEP.key && coarse) typing.show();
    // With the mouse off, the title's menu still answers a finger: a touch player is never
    // shut out. Keys and clicks keep their own ways.
    if (finger && Module._kk_menu_tap(x, y)) return void inputCame();
    cardPress = finger && Module._kk_mouse_on() ? pad.cardTap(x, y) : null;
  }
  if (cardPress) [x, y] = cardPress;
  if (kind === 2) cardPress = null;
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
