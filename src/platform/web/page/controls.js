// The row of controls beside the picture: the game's keys for a finger, the file menu.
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
    pad.refresh();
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

function toggleFullscreen() {
  const d = document;
  if (d.fullscreenElement) d.exitFullscreen().catch(() => {});
  else if (d.documentElement.requestFullscreen) d.documentElement.requestFullscreen().catch(() => {});
}
