// The page's shared words: the game's folder, the kinds of sleep, the notice line, text for
// the C++ half's calls.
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

let current = null;  // the program's sleep: { kind, resolve, cancel, late }
let ended = false;  // the program has ended
