// The program's sleeps: timers that input ends, and the frame the picture waits for.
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
