// The files: the game's folder in IndexedDB, the saves' writes, downloads and a brought-in
// POKER.DAT.
// Every answer of IndexedDB is waited for at most this long: a database that is blocked, or
// whose open or write never answers, must not hold the game.
const storageWaitMs = 2500;
const lastingWords = 'tallennukset säilyvät vain, kunnes sivu suljetaan.';
const failingWords = 'uudet tallennukset eivät säily.';

// Runs fn(done) and resolves with what it gives done, or with { late: true } when it gave
// nothing within ms; a later answer is dropped.
function within(ms, fn) {
  return new Promise((resolve) => {
    let answered = false;
    const done = (r) => {
      if (answered) return;
      answered = true;
      clearTimeout(timer);
      resolve(r);
    };
    const timer = setTimeout(() => done({ late: true }), Math.max(0, ms));
    try {
      fn(done);
    } catch (e) {
      done({ error: e });
    }
  });
}

const files = {
  kept: false,  // the folder reaches IndexedDB
  chain: Promise.resolve({ ok: true }),
  later: false,
  stored: new Map(),  // the folder's files as IndexedDB last took them, name to bytes
  restoring: false,  // the folder is being put back: its writes are no new saves
  failing: false,  // the last write to storage failed, and the notice line says so
  mounted: null,  // the folder's mount
  stamp: 0,  // the newest time a file of the folder has been given
  writing: null,  // the done() of the write under way, which an aborted transaction ends
  // Before main: the folder is mounted and filled from IndexedDB. A browser that refuses
  // IndexedDB (a private window, storage off) or never answers leaves a folder in memory alone.
  mount() {
    FS.mkdir('/data');
    FS.mkdir(folder);
    // The game's fsync (emscripten's fd_sync calls the mount's syncfs) answers at once: the
    // write to IndexedDB, timed, is filesWritten's, which comes once the file is closed.
    const type = Object.assign({}, IDBFS, { syncfs: (mount, populate, done) => done(null) });
    this.mounted = FS.mount(type, {}, folder).mount;
    addRunDependency('kk-files');
    this.load().then((r) => {
      this.loaded(r);
      removeRunDependency('kk-files');
    });
    // A hand's history line goes to IndexedDB soon after, without holding the game up:
    // every write and rename into the folder asks for a write of the folder.
    const write = FS.write, rename = FS.rename;
    FS.write = function (stream) {
      const n = write.apply(this, arguments);
      if (stream.path && stream.path.startsWith(folder) && !files.restoring) files.soon();
      return n;
    };
    FS.rename = function (from, to) {
      rename.apply(this, arguments);
      if (String(to).startsWith(folder) || String(to).indexOf('/') < 0) files.soon();
    };
  },
  // The folder as read at the start (r of load()): what storage kept, and its newest time.
  loaded(r) {
    if (r.ok) this.stored = this.readFolder();
    else this.lost(r);
    this.kept = !!r.ok;
    this.stored.forEach((bytes, name) => {
      this.stamp = Math.max(this.stamp, FS.stat(`${folder}/${name}`).mtime.getTime());
    });
    if (r.ok) this.checkRoom();
  },
  // Opens the database and reads the folder from it: { ok } or what went wrong.
  load() {
    const until = performance.now() + storageWaitMs;
    return this.open(until).then((r) => (r.ok ? within(until - performance.now(), (done) =>
      IDBFS.syncfs(this.mounted, true, (err) => done(err ? { error: err } : { ok: true }))) : r));
  },
  // The database, opened once, by the time until (IDBFS asserts, and so stops the program,
  // where there is no IndexedDB at all); a database found closed is opened again, and one
  // opened too late is closed again.
  open(until) {
    if (typeof indexedDB === 'undefined' || !indexedDB) return Promise.resolve({ unreachable: true });
    const cached = IDBFS.dbs[folder];
    try {
      if (cached) cached.transaction(IDBFS.DB_STORE_NAME).abort();
    } catch (e) {
      delete IDBFS.dbs[folder];  // closed: the browser gives no event for every close
    }
    let gaveUp = false;
    return within(until - performance.now(), (done) => IDBFS.getDB(folder, (err, db) => {
      // IDBFS passes no error object when the open fails: then there is no database either.
      if (err || !db) return done({ error: err, unreachable: true });
      if (gaveUp) {
        delete IDBFS.dbs[folder];
        return db.close();
      }
      this.watch(db);
      done({ ok: true });
    })).then((r) => {
      if (r.late) gaveUp = true;
      return r;
    });
  },
  // A closed database leaves IDBFS's cache, and every transaction's abort (a quota too small
  // for a write aborts it without an error event, which IDBFS does not hear) ends its write.
  watch(db) {
    if (db.kkWatched) return;
    db.kkWatched = true;
    db.addEventListener('close', () => {
      if (IDBFS.dbs[folder] === db) delete IDBFS.dbs[folder];
    });
    const transaction = db.transaction;
    db.transaction = function () {
      const t = transaction.apply(this, arguments), owner = files.writing;
      t.addEventListener('abort', () => owner && owner({ error: t.error || new DOMException('', 'AbortError') }));
      return t;
    };
  },
  // The files of the folder, name to bytes.
  readFolder() {
    const out = new Map();
    for (const name of FS.readdir(folder)) {
      const path = `${folder}/${name}`;
      if (FS.isFile(FS.stat(path).mode)) out.set(name, FS.readFile(path));
    }
    return out;
  },
  // Storage that cannot be reached (none, refused, full at the start, or no answer) leaves
  // the saves in memory, as the notice line says for good; while writes fail (storage
  // full), the notice line says so until one gets through.
  lost(r) {
    const full = r.error && r.error.name === 'QuotaExceededError';
    if (this.kept && !r.late && !r.unreachable) {
      if (!this.failing) notice(`${full ? 'Selaimen tallennustila on täynnä' : 'Selain ei tallenna'}: ${failingWords}`, true);
      this.failing = true;
      return;
    }
    this.kept = false;
    const why = r.late ? 'Selaimen tallennustila ei vastaa' : full ? 'Selaimen tallennustila on täynnä' : 'Selain ei anna tallentaa';
    notice(`${why}: ${lastingWords}`, true);
  },
  // A write got through after failed ones.
  regained() {
    if (!this.failing) return;
    this.failing = false;
    notice('', true);
    notice('Selain tallentaa taas.');
  },
  // A start with less room than a save needs says so at once.
  checkRoom() {
    if (!navigator.storage || !navigator.storage.estimate) return;
    navigator.storage.estimate().then((e) => {
      if (e.quota - e.usage < 65536) notice('Selaimen tallennustila on lähes täynnä: tallennus voi epäonnistua.');
    }, () => {});
  },
  // Writes the folder to IndexedDB, one write after another: { ok } when it got there,
  // else what went wrong. Saves in memory alone count as written.
  sync() {
    this.chain = this.chain.then(() => (this.kept ? this.writeOnce() : { ok: true }));
    return this.chain;
  },
  writeOnce() {
    const until = performance.now() + storageWaitMs;
    return this.open(until).then((r) => {
      if (!r.ok) return r;
      const taken = this.readFolder();
      this.restamp(taken);
      return within(until - performance.now(), (done) => {
        this.writing = done;
        IDBFS.syncfs(this.mounted, false, (err) => done(err ? { error: err } : { ok: true }));
      }).then((w) => {
        this.writing = null;
        if (w.ok) this.stored = taken;
        if (w.ok) this.regained();
        return w;
      });
    }).then((r) => {
      if (!r.ok) this.lost(r);
      return r;
    });
  },
  // IDBFS writes a file only when its time differs from the stored copy's, and two writes in
  // one millisecond (or under a page's fixed clock) share a time: each file changed since the
  // last write gets a time of its own, later than any stored.
  restamp(taken) {
    taken.forEach((bytes, name) => {
      const was = this.stored.get(name);
      if (was && was.length === bytes.length && was.every((b, i) => b === bytes[i])) return;
      this.stamp = Math.max(Date.now(), this.stamp + 1);
      FS.utime(`${folder}/${name}`, this.stamp, this.stamp);
    });
  },
  soon() {
    if (this.later) return;
    this.later = true;
    setTimeout(() => {
      this.later = false;
      this.sync();
    }, 0);
  },
  // A save waits for this before the game goes on: 1 when the file reached storage. After a
  // failed write the folder goes back to what storage kept, so that the page, like the
  // window, keeps and downloads the saves that storage kept, not the record the game called unsaved.
  save() {
    const wasKept = this.kept;  // storage lost meanwhile (by an earlier write) fails this save too
    return this.sync().then((r) => {
      if (r.ok && (this.kept || !wasKept)) return 1;
      this.restore();
      return 0;
    });
  },
  // Puts the folder back as storage last took it (stored).
  restore() {
    this.restoring = true;
    try {
      for (const name of FS.readdir(folder)) {
        const path = `${folder}/${name}`;
        if (FS.isFile(FS.stat(path).mode) && !this.stored.has(name)) FS.unlink(path);
      }
      this.stored.forEach((bytes, name) => FS.writeFile(`${folder}/${name}`, bytes));
    } catch (e) {
      // What could not be put back stays as the game left it.
    } finally {
      this.restoring = false;
    }
  },
  download(name) {
    let data;
    try {
      data = FS.readFile(folder + '/' + name);
    } catch (e) {
      notice(`Tiedostoa ${name} ei vielä ole.`);
      return;
    }
    const type = name.endsWith('.csv') ? 'text/csv' : 'application/octet-stream';
    const url = URL.createObjectURL(new Blob([data], { type }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  },
  // A POKER.DAT brought in (chosen or dropped) becomes the saved games once the player says
  // so; written beside the old one and renamed into place, as the game saves.
  bring(file) {
    if (!file || ended) return;
    if (file.size > 65536) {
      notice(`${file.name} on liian suuri ollakseen POKER.DAT.`);
      return;
    }
    const ask = $('ask');
    $('ask-text').textContent = `Otetaanko ${file.name} tallennetuiksi peleiksi? Nykyinen POKER.DAT korvautuu.`;
    ask.onclose = () => {
      if (ask.returnValue !== 'yes') return;
      file.arrayBuffer().then((bytes) => {
        try {
          FS.writeFile(folder + '/POKER.DAT.tuonti', new Uint8Array(bytes));
          FS.rename(folder + '/POKER.DAT.tuonti', folder + '/POKER.DAT');
        } catch (e) {
          notice('POKER.DAT-tiedostoa ei voitu ottaa käyttöön.');
          return;
        }
        // Called saved only once storage has it; else it lasts as long as the page, and a
        // failed save goes back to it.
        this.sync().then((r) => {
          if (r.ok && this.kept) return void notice('Tuotu POKER.DAT on nyt tallennettu peli.');
          this.stored.set('POKER.DAT', new Uint8Array(bytes));
          notice('Tuotu POKER.DAT on käytössä, kunnes sivu suljetaan: selain ei tallentanut sitä.');
        });
      }, () => notice('Tiedostoa ei voitu lukea.'));
    };
    ask.returnValue = '';
    ask.showModal();
  },
};
