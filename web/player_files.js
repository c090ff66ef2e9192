// player_files.js -- the player's folder in the browser's IndexedDB, shared by the tabs of the game: read at
// start, each file a tab writes stored under one lock for all tabs, what another tab stores taken in
var PlayerDb = {name: '/player', version: 21, store: 'FILE_DATA'};   // where the page has always kept them
var GameFolders = ['/player/data', '/player/Protokolle'];
var GameFiles = ['/player/data/settings.dat', '/player/data/score.dat', '/player/data/extras.dat',
                 '/player/data/stats.dat'];
var ScoreFile = '/player/data/score.dat';      // merged with the table another tab stored, as the desktop does
var StatsFile = '/player/data/stats.dat';      // this tab's games added to the counts another tab stored
var RunningGame = /\.spiel$/;                  // the running game's marker, stored with the tab that runs it
var TabLock = 'bubenwunsch-tab-';              // held by each tab while it is open, with its id
var tabId = Date.now().toString(36) + '-' + Math.random().toString(36).slice(2);

var playerFiles = {
  db: null,
  pending: new Set(),       // paths this tab wrote since its last store
  storing: new Set(),       // paths of the store under way
  own: new Set(),           // paths this tab stored: the only records it may delete
  scoreBefore: null,        // score.dat as this tab last had it from the store, or null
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

// The contents as the store keeps them, or as an export and import of the site's data may leave them.
function bytesOf(contents) {
  if (contents instanceof Uint8Array) return contents;
  if (contents instanceof ArrayBuffer) return new Uint8Array(contents);
  if (ArrayBuffer.isView(contents)) return new Uint8Array(contents.buffer, contents.byteOffset, contents.byteLength);
  if (Array.isArray(contents) && contents.every(function (b) { return b === (b & 255); })) return Uint8Array.from(contents);
  return null;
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
}

// Every usable record into the folder; a file where a folder must be (also /player/data itself) and
// whatever else would break the folder stays in the store, unread.
function restore(records) {
  var folders = new Set(GameFolders), skipped = [];
  records.forEach(function (r) {
    if (!unusable(r.path, r.value, new Set())) ancestorsOf(r.path).forEach(function (f) { folders.add(f); });
  });
  records.sort(function (a, b) { return a.path < b.path ? -1 : 1; }).forEach(function (r) {
    if (RunningGame.test(r.path)) return;     // another tab's running game: see adoptClosedTabsGames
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

// This tab's score.dat put into the table found in the store, by the game's own rules (scores_web.cpp). The
// folder's score.dat is then that table with this tab's entries: the next merge builds on the table found.
function mergedScores(theirs) {
  FS.mkdirTree('/tmp/scores');
  FS.writeFile('/tmp/scores/before', playerFiles.scoreBefore || new Uint8Array(0));
  FS.writeFile('/tmp/scores/theirs', theirs);
  Module['_webMergeScores']();
  var merged = FS.readFile('/tmp/scores/merged');
  place(ScoreFile, record(merged));
  playerFiles.scoreBefore = theirs;
  return merged;
}

// The counts found in the store with this tab's games that the store does not hold yet (scores_web.cpp),
// also in this tab's folder; how many games went in, to be let go once the store has them.
function mergedStats(theirs) {
  FS.mkdirTree('/tmp/stats');
  FS.writeFile('/tmp/stats/theirs', theirs || new Uint8Array(0));
  var games = Module['_webMergeStats']();
  var merged = FS.readFile('/tmp/stats/merged');
  place(StatsFile, record(merged));
  return {bytes: merged, games: games};
}

function record(bytes) { return {timestamp: new Date(), mode: 33206 /* a file, rw-rw-rw- */, contents: bytes}; }
function recordOf(path, bytes) {
  var r = record(bytes);
  if (RunningGame.test(path)) r.tab = tabId;
  return r;
}

// One transaction for the files this tab changed: a file there is put, one this tab stored and removed since
// is deleted, nothing else is touched. score.dat is read first and merged when another tab changed it.
function storeChanged(done) {
  var f = playerFiles, paths = Array.from(f.pending), outcome = {};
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
  try {
    tx = f.db.transaction(PlayerDb.store, 'readwrite');
    var store = tx.objectStore(PlayerDb.store);
    var statsGames = 0;
    tx.oncomplete = function () {
      if (statsGames) Module['_webStatsStored'](statsGames);
      finish(null);
    };
    tx.onabort = function () { finish(failure || tx.error || new Error('abgebrochen')); };
    paths.forEach(function (path) {
      if (path === ScoreFile || path === StatsFile) return;
      var bytes = fileBytes(path);
      if (bytes) store.put(recordOf(path, bytes), path);
      else if (f.own.has(path)) store.delete(path);
      else return;
      outcome[path] = bytes;
    });
    if (paths.indexOf(StatsFile) >= 0) {
      var counted = store.get(StatsFile);
      counted.onsuccess = function () {
        try {
          f.pending.delete(StatsFile);
          if (!fileBytes(StatsFile)) {          // put aside as damaged: counting starts anew
            store.delete(StatsFile);
            outcome[StatsFile] = null;
            return;
          }
          var merged = mergedStats(counted.result && bytesOf(counted.result.contents));
          statsGames = merged.games;
          store.put(record(merged.bytes), StatsFile);
          outcome[StatsFile] = merged.bytes;
        } catch (e) {
          fail(e);
        }
      };
    }
    if (paths.indexOf(ScoreFile) < 0) return;
    var found = store.get(ScoreFile);
    found.onsuccess = function () {
      try {
        f.pending.delete(ScoreFile);          // what the game wrote meanwhile goes with this store
        var bytes = fileBytes(ScoreFile);
        if (!bytes) return;
        var theirs = found.result && bytesOf(found.result.contents);
        if (theirs && !sameBytes(theirs, f.scoreBefore)) bytes = mergedScores(theirs);
        store.put(record(bytes), ScoreFile);
        outcome[ScoreFile] = bytes;
      } catch (e) {
        fail(e);
      }
    };
  } catch (e) {
    fail(e);
  }
}

// Under the lock every tab of the browser takes for its stores, where the browser has locks.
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
        });
        if (f.channel && Object.keys(outcome).length) f.channel.postMessage(Object.keys(outcome));
      });
    });
  }, delay || 0);
}

// Files another tab stored come into this folder, but not over a change of this tab's that waits to be
// stored: that store puts this tab's file there, its highscores merged into the other tab's table.
function takeStoredFiles(paths) {
  var f = playerFiles;
  if (!f.db || !Array.isArray(paths)) return;
  try {
    var store = f.db.transaction(PlayerDb.store, 'readonly').objectStore(PlayerDb.store);
    paths.filter(function (p) { return isPlayerPath(p) && !RunningGame.test(p); }).forEach(function (path) {
      var found = store.get(path);
      found.onsuccess = function () {
        if (f.pending.has(path) || f.storing.has(path) || !found.result) return;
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

// A tab closed (or killed) during a game leaves that game's marker in the store with the tab's id. A tab that
// starts takes over each marker whose tab no longer holds its lock: under the lock of the stores it puts
// its own id on it and lays it into its folder, where the game counts it abandoned as it counts the marker
// of a killed copy on the desktop; the marker's removal and those counts are then stored together. A tab
// that dies before that leaves the marker with its own id, for the next tab.
function adoptClosedTabsGames(db, records, done) {
  var markers = records.filter(function (r) { return RunningGame.test(r.path) && isPlayerPath(r.path); });
  if (!markers.length || !navigator.locks || !navigator.locks.query) return done();
  withPlayerLock(function (release) {
    var finished = false, finish = function () { if (!finished) { finished = true; release(); done(); } };
    navigator.locks.query().then(function (locks) {
      var open = new Set(locks.held.map(function (l) { return l.name; })), adopted = [];
      var tx = db.transaction(PlayerDb.store, 'readwrite'), store = tx.objectStore(PlayerDb.store);
      markers.forEach(function (r) {
        var found = store.get(r.path);   // as it is now: another tab may have taken it meanwhile
        found.onsuccess = function () {
          var value = found.result;
          if (!value || typeof value.tab !== 'string' || open.has(TabLock + value.tab)) return;
          if (unusable(r.path, value, new Set(GameFolders))) return;
          value.tab = tabId;
          store.put(value, r.path);
          adopted.push({path: r.path, value: value});
        };
      });
      tx.oncomplete = function () {
        adopted.forEach(function (r) {
          try { place(r.path, r.value); playerFiles.own.add(r.path); } catch (e) {}
        });
        finish();
      };
      tx.onabort = finish;
    }).catch(finish);
  });
}

// This tab's lock, held while the tab is open: its running game's marker is its own until then.
function holdTabLock() {
  try {
    if (navigator.locks) navigator.locks.request(TabLock + tabId, function () { return new Promise(function () {}); });
  } catch (e) {}
}

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/player');
  holdTabLock();
  addRunDependency('player-files');
  openPlayerDb(function (db, error) {
    if (!db) {
      console.warn('Bubenwunsch: the player\'s files cannot be kept in this browser:', error);
      sayNotSaved(error);
      return removeRunDependency('player-files');
    }
    readAll(db, function (records, readError) {
      restore(records);
      if (readError) {
        sayNotSaved(readError);
        return removeRunDependency('player-files');
      }
      playerFiles.db = db;
      if (typeof BroadcastChannel === 'function') {
        playerFiles.channel = new BroadcastChannel('bubenwunsch-player-files');
        playerFiles.channel.onmessage = function (e) { takeStoredFiles(e.data); };
      }
      adoptClosedTabsGames(db, records, function () { removeRunDependency('player-files'); });
    });
  });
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
