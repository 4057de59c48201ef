// The program's sleeps: timers that input ends, and the frame the picture waits for.
// The program's clock runs ahead through short delays (host_web.cpp), so the page sleeps only
// for a frame's worth or more, on timers; a sleep of no time is one message the page posts to
// itself, which lets the browser's events in without the 4 ms that a chain of timers is held to.
// Returns the function that cancels the call.
const channel = new MessageChannel();
const onMessage = [];
channel.port1.onmessage = () => onMessage.shift()();
function after(ms, fn) {
  if (ms > 0) {
    const timer = setTimeout(fn, ms);
    return () => clearTimeout(timer);
  }
  let live = true;
  onMessage.push(() => live && fn());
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
    if (ms >= 0) s.cancel = after(ms, () => timeUp(s));  // a frame's sleep may have a bound too
    if (kind === SLEEP.frame) display.wantFrame();
    if (kind === SLEEP.key && coarse) typing.show();
    else if (kind === SLEEP.mouse) typing.hide();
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
