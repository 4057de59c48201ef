// The report dialogs: the strategy chart and the statistics, from their JSON, as HTML.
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
