// The console: a text screen of 80 x 25 for the messages outside the picture, and the end.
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
