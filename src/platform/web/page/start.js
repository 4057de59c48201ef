// The page around the canvas wired to the modules, the program's start, and what the C++ half
// calls through KK.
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
// The pad comes once the program runs, and takes the screen's colours at every frame.
Module.onRuntimeInitialized = () => pad.open();
const showFrame = display.frame;
display.frame = function () {
  showFrame.call(this);
  pad.paint();
};

Object.assign(KK, {
  sleep, display, audio, files, end, notice,
  console: terminal,
  coarsePointer: () => coarse,
});
