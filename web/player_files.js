// player_files.js -- the player's folder in the browser's IndexedDB, shared by the tabs of the game: read at
// start, each file a tab writes stored under one lock for all tabs, what another tab stores taken in
var PlayerDb = {name: '/player', version: 21, store: 'FILE_DATA'};   // where the page has always kept them
var GameFolders = ['/player/data', '/player/Protokolle'];
var GameFiles = ['/player/data/settings.dat', '/player/data/score.dat', '/player/data/score_regeln.dat',
                 '/player/data/extras.dat', '/player/data/stats.dat', '/player/data/stats_standard.dat',
                 '/player/data/stats_regeln.dat'];
var ScoreFile = '/player/data/score.dat';      // merged with the table another tab stored, as the desktop does
var ScoreMarksFile = '/player/data/score_regeln.dat';   // the house rules' marks of that table, stored with it
// this tab's games added to the counts another tab stored: all games, the standard ones, the house rules' ones
var StatsFiles = ['/player/data/stats.dat', '/player/data/stats_standard.dat', '/player/data/stats_regeln.dat'];
var StatsFile = StatsFiles[0];
var RunningGame = /\.spiel$/;                  // the running game's marker, stored with the tab that runs it
var tabId = Date.now().toString(36) + '-' + Math.random().toString(36).slice(2);

var playerFiles = {
  db: null,
  pending: new Set(),       // paths this tab wrote since its last store
  storing: new Set(),       // paths of the store under way
  own: new Set(),           // paths this tab stored: the only records it may delete
  scoreBefore: null,        // score.dat as this tab last had it from the store, or null
  marksBefore: null,        // score_regeln.dat likewise
  placing: false,           // the page itself writes into /player: no change of the game's
  scheduled: false,
  failures: 0,              // stores failed one after the other
  stored: 0,                // stores done, for the test to wait on
  channel: null,            // tells the other tabs which files were stored
};
Module['playerFilesStored'] = function () { return playerFiles.stored; };

// Once, in the page's header: why what the player does now is gone after a reload.
function sayNotSaved(error) {
  var reason = error && (error.name || error.message) || String(error);
  document.getElementById('unsaved').textContent =
    'Der Browser speichert nichts (' + reason + '): Optionen, Highscores und Protokolle gelten nur bis zum Neuladen.';
}

function isPlayerPath(path) {
  return typeof path === 'string' && path.indexOf('/player/') === 0 && !/\/\/|\/\.\.?(\/|$)|\/$/.test(path);
}

function ancestorsOf(path) {
  var folders = [];
  for (var slash = path.indexOf('/', 8); slash > 0; slash = path.indexOf('/', slash + 1))
    folders.push(path.slice(0, slash));
  return folders;
}

// The contents as the store keeps them, or as an export and import of the site's data may leave them: an
// array or an object numbered from 0 of byte values, a string of Latin-1 characters (a Blob is read at the
// start: readBlobs); null for anything else.
function bytesOf(contents) {
  if (contents instanceof Uint8Array) return contents;
  if (contents instanceof ArrayBuffer) return new Uint8Array(contents);
  if (ArrayBuffer.isView(contents)) return new Uint8Array(contents.buffer, contents.byteOffset, contents.byteLength);
  if (typeof contents === 'string') {
    return /^[\x00-\xff]*$/.test(contents) ? Uint8Array.from(contents, function (c) { return c.charCodeAt(0); }) : null;
  }
  if (!contents || typeof contents !== 'object' || contents instanceof Blob) return null;
  var values = Array.isArray(contents) ? contents : numberedValues(contents);
  return values && values.every(function (b) { return b === (b & 255); }) ? Uint8Array.from(values) : null;
}

function numberedValues(object) {
  var keys = Object.keys(object), values = [];   // whole-number keys come first, in their order
  for (var i = 0; i < keys.length; i++) {
    if (keys[i] !== String(i)) return null;
    values.push(object[i]);
  }
  return values;
}

// A file kept as a Blob (an import may leave one) is read before the folder is laid out, and stored again as
// bytes, so that a store can read it within its transaction.
function readBlobs(db, records, done) {
  var blobs = records.filter(function (r) { return r.value && r.value.contents instanceof Blob; });
  if (!blobs.length) return done();
  Promise.all(blobs.map(function (r) {
    return r.value.contents.arrayBuffer().then(function (bytes) { r.value.contents = new Uint8Array(bytes); },
                                               function () {});
  })).then(function () {
    try {
      var tx = db.transaction(PlayerDb.store, 'readwrite'), store = tx.objectStore(PlayerDb.store);
      blobs.forEach(function (r) {
        if (!(r.value.contents instanceof Uint8Array)) return;
        var found = store.get(r.path);
        found.onsuccess = function () {
          if (found.result && found.result.contents instanceof Blob) store.put(r.value, r.path);
        };
      });
      tx.oncomplete = tx.onabort = function () { done(); };
    } catch (e) {
      done();
    }
  });
}

function sameBytes(a, b) {
  if (!a || !b) return a === b;
  if (a.length !== b.length) return false;
  for (var i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
  return true;
}

// Why the record cannot go into the folder, or '' when it can.
function unusable(path, value, folders) {
  if (!isPlayerPath(path)) return 'not a path in /player';
  if (!value || typeof value !== 'object' || typeof value.mode !== 'number') return 'no kind of file';
  if (GameFiles.some(function (file) { return path.indexOf(file + '/') === 0; })) return 'inside a file of the game';
  if (FS.isDir(value.mode)) return GameFiles.indexOf(path) >= 0 ? 'a folder where the game keeps a file' : '';
  if (!FS.isFile(value.mode)) return 'neither file nor folder';
  if (folders.has(path)) return 'a file where the game needs a folder';
  return bytesOf(value.contents) ? '' : 'no contents';
}

function place(path, value) {
  playerFiles.placing = true;
  try {
    if (FS.isDir(value.mode)) {
      FS.mkdirTree(path);
    } else {
      FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
      FS.writeFile(path, bytesOf(value.contents));
    }
  } finally {
    playerFiles.placing = false;
  }
  if (path === ScoreFile) playerFiles.scoreBefore = FS.readFile(path);
  if (path === ScoreMarksFile) playerFiles.marksBefore = FS.readFile(path);
}

// Every usable record into the folder; a file where a folder must be (also /player/data itself) and
// whatever else would break the folder stays in the store, unread.
function restore(records) {
  var folders = new Set(GameFolders), skipped = [];
  records.forEach(function (r) {
    if (!unusable(r.path, r.value, new Set())) ancestorsOf(r.path).forEach(function (f) { folders.add(f); });
  });
  records.sort(function (a, b) { return a.path < b.path ? -1 : 1; }).forEach(function (r) {
    if (RunningGame.test(r.path) || isBeatKey(r.path)) return;   // other tabs': see adoptClosedTabsGames
    var why = unusable(r.path, r.value, folders);
    if (!why) {
      try { place(r.path, r.value); } catch (e) { why = 'no room for it (' + (e.errno || e) + ')'; }
    }
    if (why) skipped.push(String(r.path) + ' (' + why + ')');
  });
  if (skipped.length) console.warn('Bubenwunsch: stored records left unread: ' + skipped.join(', '));
}

function openPlayerDb(done) {
  var request;
  try {
    request = indexedDB.open(PlayerDb.name, PlayerDb.version);
  } catch (e) {
    return done(null, e);
  }
  request.onupgradeneeded = function () {
    var db = request.result, store = db.objectStoreNames.contains(PlayerDb.store)
      ? request.transaction.objectStore(PlayerDb.store) : db.createObjectStore(PlayerDb.store);
    if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', {unique: false});
  };
  request.onsuccess = function () {
    var db = request.result;
    db.onversionchange = function () { db.close(); };
    done(db, null);
  };
  request.onerror = function (e) {
    e.preventDefault();
    done(null, request.error);
  };
}

function readAll(db, done) {
  var records = [];
  try {
    var cursor = db.transaction(PlayerDb.store, 'readonly').objectStore(PlayerDb.store).openCursor();
    cursor.onsuccess = function () {
      var c = cursor.result;
      if (!c) return done(records, null);
      records.push({path: c.key, value: c.value});
      c.continue();
    };
    cursor.onerror = function (e) {
      e.preventDefault();
      done(records, cursor.error);
    };
  } catch (e) {
    done(records, e);
  }
}

function fileBytes(path) {
  try {
    return FS.isFile(FS.stat(path).mode) ? FS.readFile(path) : null;
  } catch (e) {
    return null;
  }
}

// This tab's score.dat with its marks put into the table found in the store with the marks found there, by
// the game's own rules (scores_web.cpp). The folder's score.dat and score_regeln.dat are then that table with
// this tab's entries: the next merge builds on the table found.
function mergedScores(theirs, theirMarks) {
  var none = new Uint8Array(0);
  FS.mkdirTree('/tmp/scores');
  FS.writeFile('/tmp/scores/before', playerFiles.scoreBefore || none);
  FS.writeFile('/tmp/scores/before_marks', playerFiles.marksBefore || none);
  FS.writeFile('/tmp/scores/theirs', theirs);
  FS.writeFile('/tmp/scores/theirs_marks', theirMarks || none);
  Module['_webMergeScores']();
  var merged = FS.readFile('/tmp/scores/merged'), marks = FS.readFile('/tmp/scores/merged_marks');
  place(ScoreFile, record(merged));
  if (marks.length || fileBytes(ScoreMarksFile)) place(ScoreMarksFile, record(marks));
  playerFiles.scoreBefore = theirs;
  playerFiles.marksBefore = theirMarks;
  return {bytes: merged, marks: marks};
}

// The counts of each book found in the store (theirs, null for none) with this tab's games that the store
// does not hold yet (scores_web.cpp); a book goes into this tab's folder where it is there or the store has
// it. The books' bytes, and how many games went in, to be let go once the store has them.
function mergedStats(theirs) {
  FS.mkdirTree('/tmp/stats');
  theirs.forEach(function (bytes, i) { FS.writeFile('/tmp/stats/theirs_' + (i + 1), bytes || new Uint8Array(0)); });
  var games = Module['_webMergeStats']();
  var books = StatsFiles.map(function (path, i) {
    if (!theirs[i] && !fileBytes(path)) return null;
    var merged = FS.readFile('/tmp/stats/merged_' + (i + 1));
    place(path, record(merged));
    return merged;
  });
  return {books: books, games: games};
}

// Each of the paths as it stands in the store once it can be read (readableThere), in their order.
function allReadableThere(store, paths, guard, then) {
  var found = [];
  var next = guard(function (value) {
    if (found.length) found[found.length - 1] = value;
    if (found.length === paths.length) return then(found);
    found.push(undefined);
    readableThere(store, paths[found.length - 1], next);
  });
  next();
}

function record(bytes) { return {timestamp: new Date(), mode: 33206 /* a file, rw-rw-rw- */, contents: bytes}; }
function recordOf(path, bytes) {
  var r = record(bytes);
  if (RunningGame.test(path)) r.tab = tabId;
  return r;
}

// What stands at a file of the game in the store, once it can be read: a record the page cannot read is kept
// under the name the desktop gives a damaged file (path.beschaedigt, or with a number where that is taken)
// and the file goes on as a new one. Never replaced unread.
function readableThere(store, path, then) {
  var found = store.get(path);
  found.onsuccess = function () {
    var value = found.result;
    if (value === undefined || !unusable(path, value, new Set(GameFolders))) return then(value);
    var keys = store.getAllKeys();
    keys.onsuccess = function () {
      var taken = new Set(keys.result), aside = path + '.beschaedigt';
      for (var n = 2; taken.has(aside); n++) aside = path + '.beschaedigt.' + n;
      store.put(value, aside);
      console.warn('Bubenwunsch: ' + path + ' as stored cannot be read; kept as ' + aside);
      then(undefined);
    };
  };
}

var LogFile = /^\/player\/Protokolle\/Protokoll_(\d+)\.txt$/;
function logPath(number) { return '/player/Protokolle/Protokoll_' + number + '.txt'; }

// A log this tab began whose number another tab's log took in the store meanwhile (both begun before either
// was stored) takes the next number free in the store and in this folder, under the lock of the stores; the
// other tab's log comes into this folder. The moved log's path replaces the old one among the stored paths.
function storeNewLog(store, path, paths, outcome, theirs, guard) {
  var found = store.get(path);
  found.onsuccess = guard(function () {
    if (!found.result) {
      var bytes = fileBytes(path);
      store.put(record(bytes), path);
      outcome[path] = bytes;
      return;
    }
    var keys = store.getAllKeys();
    keys.onsuccess = guard(function () {
      var from = parseInt(LogFile.exec(path)[1], 10), to = from + 1, taken = new Set(keys.result);
      while (taken.has(logPath(to)) || fileBytes(logPath(to))) to++;
      if (!Module['_webMoveLog'](from, to)) return;   // it stays this tab's alone
      var moved = logPath(to), bytes = fileBytes(moved);
      playerFiles.pending.delete(path);
      playerFiles.pending.delete(moved);
      playerFiles.storing.delete(path);
      playerFiles.storing.add(moved);
      paths[paths.indexOf(path)] = moved;
      store.put(record(bytes), moved);
      outcome[moved] = bytes;
      theirs.push({path: path, value: found.result});
    });
  });
}

// One transaction for the files this tab changed: a file there is put, one this tab stored and removed since
// is deleted, nothing else is touched. score.dat with its marks and stats.dat with its books are read first
// and merged with what another tab stored; a new log goes where no other tab's is.
function storeChanged(done) {
  var f = playerFiles, paths = Array.from(f.pending), outcome = {}, theirs = [];
  f.pending.clear();
  paths.forEach(function (path) { f.storing.add(path); });
  var tx = null, failure = null;
  var finish = function (error) {
    paths.forEach(function (path) { f.storing.delete(path); });
    if (error) paths.forEach(function (path) { f.pending.add(path); });
    done(error, outcome);
  };
  var fail = function (e) {
    failure = e;
    try { tx.abort(); } catch (notRunning) { finish(e); }
  };
  var guard = function (work) {
    return function (value) {
      try { work(value); } catch (e) { fail(e); }
    };
  };
  try {
    tx = f.db.transaction(PlayerDb.store, 'readwrite');
    var store = tx.objectStore(PlayerDb.store);
    var statsGames = 0;
    tx.oncomplete = function () {
      if (statsGames) Module['_webStatsStored'](statsGames);
      theirs.forEach(function (r) {
        if (!unusable(r.path, r.value, new Set(GameFolders))) try { place(r.path, r.value); } catch (e) {}
      });
      finish(null);
    };
    tx.onabort = function () { finish(failure || tx.error || new Error('abgebrochen')); };
    paths.forEach(function (path) {
      if (path === ScoreFile || path === ScoreMarksFile || StatsFiles.indexOf(path) >= 0) return;
      var bytes = fileBytes(path);
      if (bytes && LogFile.test(path) && !f.own.has(path)) {
        return storeNewLog(store, path, paths, outcome, theirs, guard);
      }
      if (bytes && GameFiles.indexOf(path) >= 0) {
        return readableThere(store, path, guard(function () {
          store.put(recordOf(path, bytes), path);
          outcome[path] = bytes;
        }));
      }
      if (bytes) store.put(recordOf(path, bytes), path);
      else if (f.own.has(path)) store.delete(path);
      else return;
      outcome[path] = bytes;
    });
    if (StatsFiles.some(function (path) { return paths.indexOf(path) >= 0; })) {
      allReadableThere(store, StatsFiles, guard, function (counted) {
        StatsFiles.forEach(function (path) { f.pending.delete(path); });
        var damaged = StatsFiles.filter(function (path) { return paths.indexOf(path) >= 0 && !fileBytes(path); });
        damaged.forEach(function (path) {     // put aside as damaged: counting starts anew
          store.delete(path);
          outcome[path] = null;
        });
        var merged = mergedStats(counted.map(function (r, i) {
          return r && damaged.indexOf(StatsFiles[i]) < 0 ? bytesOf(r.contents) : null;
        }));
        statsGames = merged.games;
        merged.books.forEach(function (bytes, i) {
          if (!bytes) return;
          store.put(record(bytes), StatsFiles[i]);
          outcome[StatsFiles[i]] = bytes;
        });
      });
    }
    if (paths.indexOf(ScoreFile) < 0 && paths.indexOf(ScoreMarksFile) < 0) return;
    allReadableThere(store, [ScoreFile, ScoreMarksFile], guard, function (found) {
      f.pending.delete(ScoreFile);            // what the game wrote meanwhile goes with this store
      f.pending.delete(ScoreMarksFile);
      var bytes = fileBytes(ScoreFile), marks = fileBytes(ScoreMarksFile);
      if (!bytes) return;
      var table = found[0] && bytesOf(found[0].contents), theirMarks = found[1] && bytesOf(found[1].contents);
      if (table && (!sameBytes(table, f.scoreBefore) || !sameBytes(theirMarks || [], f.marksBefore || []))) {
        var merged = mergedScores(table, theirMarks);
        bytes = merged.bytes;
        marks = (marks || theirMarks || merged.marks.length) ? merged.marks : null;
      }
      store.put(record(bytes), ScoreFile);
      outcome[ScoreFile] = bytes;
      if (!marks) return;                     // nothing marked anywhere yet: no file made
      store.put(record(marks), ScoreMarksFile);
      outcome[ScoreMarksFile] = marks;
    });
  } catch (e) {
    fail(e);
  }
}

// Under the lock every tab of the browser takes for its stores, where the browser has Web Locks. Without them
// each store is still one transaction, which the browser runs one after another with every other tab's.
function withPlayerLock(work) {
  var started = false, unlocked = function () { if (!started) { started = true; work(function () {}); } };
  if (!navigator.locks) return unlocked();
  try {
    navigator.locks.request('bubenwunsch-player-files', function () {
      started = true;
      return new Promise(function (release) { work(release); });
    }).catch(unlocked);
  } catch (e) {
    unlocked();
  }
}

// A failed store is tried again twice, a little later each time; then the page says that nothing is saved,
// and every later write tries again.
var RetryMs = [300, 1500];

function storePlayerFiles(delay) {
  var f = playerFiles;
  if (f.scheduled || !f.db) return;
  f.scheduled = true;
  setTimeout(function () {
    withPlayerLock(function (release) {
      f.scheduled = false;
      if (!f.pending.size) return release();
      storeChanged(function (error, outcome) {
        release();
        if (error) {
          f.failures++;
          if (f.failures <= RetryMs.length) storePlayerFiles(RetryMs[f.failures - 1]);
          else sayNotSaved(error);
          return;
        }
        f.failures = 0;
        f.stored++;
        document.getElementById('unsaved').textContent = '';
        Object.keys(outcome).forEach(function (path) {
          if (outcome[path]) f.own.add(path);
          else f.own.delete(path);
          if (path === ScoreFile) f.scoreBefore = outcome[path];
          if (path === ScoreMarksFile) f.marksBefore = outcome[path];
        });
        if (f.channel && Object.keys(outcome).length) f.channel.postMessage(Object.keys(outcome));
      });
    });
  }, delay || 0);
}

// The files stored together with path, itself among them: score.dat with its marks, stats.dat with its books.
function companionsOf(path) {
  if (path === ScoreFile || path === ScoreMarksFile) return [ScoreFile, ScoreMarksFile];
  return StatsFiles.indexOf(path) >= 0 ? StatsFiles : [path];
}

// Files another tab stored come into this folder, but not over a change of this tab's (or of a file stored
// with it) that waits to be stored: that store puts this tab's file there, its highscores merged into the
// other tab's table.
function takeStoredFiles(paths) {
  var f = playerFiles;
  if (!f.db || !Array.isArray(paths)) return;
  try {
    var store = f.db.transaction(PlayerDb.store, 'readonly').objectStore(PlayerDb.store);
    paths.filter(function (p) { return isPlayerPath(p) && !RunningGame.test(p); }).forEach(function (path) {
      var found = store.get(path);
      found.onsuccess = function () {
        if (companionsOf(path).some(function (p) { return f.pending.has(p) || f.storing.has(p); })) return;
        if (!found.result) return;
        if (unusable(path, found.result, new Set(GameFolders))) return;
        try { place(path, found.result); } catch (e) {}
      };
    });
  } catch (e) {}
}

function noteWritten(path) {
  if (playerFiles.placing || !isPlayerPath(path)) return;
  playerFiles.pending.add(path);
  storePlayerFiles();
}

// An IndexedDB that answers in this time neither with the files nor with a failure is given up: the game
// starts with its files in memory, as when the browser refuses to store.
var OpenWaitMs = 3000;

// The stored files into the folder, then the game may start: at once once the store answered, or after
// OpenWaitMs without it.
function loadPlayerFiles() {
  var waiting = true, timer = 0, start = function () { removeRunDependency('player-files'); };
  var inMemory = function (error) {
    waiting = false;
    clearTimeout(timer);
    console.warn('Bubenwunsch: the player\'s files cannot be kept in this browser:', error);
    sayNotSaved(error);
    start();
  };
  timer = setTimeout(function () { inMemory(new DOMException('keine Antwort', 'TimeoutError')); }, OpenWaitMs);
  addRunDependency('player-files');
  openPlayerDb(function (db, error) {
    if (!waiting) return db && db.close();
    if (!db) return inMemory(error);
    readAll(db, function (records, readError) {
      readBlobs(db, records, function () {
        if (!waiting) return db.close();
        waiting = false;
        clearTimeout(timer);
        restore(records);
        if (readError) return inMemory(readError);
        playerFiles.db = db;
        if (openTabs.beats) startBeats();
        if (typeof BroadcastChannel === 'function') {
          playerFiles.channel = new BroadcastChannel('bubenwunsch-player-files');
          playerFiles.channel.onmessage = function (e) { takeStoredFiles(e.data); };
        }
        adoptClosedTabsGames(db, records, start);
      });
    });
  });
}

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/player');
  holdTabLock();
  loadPlayerFiles();
  var close = FS.close, rename = FS.rename, unlink = FS.unlink, write = FS.write;
  FS.write = function (stream) {               // the running game's marker stays open while the game runs
    var written = write.apply(FS, arguments);
    if (stream.path && RunningGame.test(stream.path)) noteWritten(stream.path);
    return written;
  };
  FS.close = function (stream) {
    var written = stream.path && (stream.flags & 3) !== 0;
    close(stream);
    if (written) noteWritten(stream.path);
  };
  FS.rename = function (from, to) {
    rename(from, to);
    noteWritten(from);
    noteWritten(to);
  };
  FS.unlink = function (path) {
    unlink(path);
    noteWritten(path);
  };
});
