// open_tabs.js -- which tabs of the game are open: each holds a Web Lock of its own while open, or, where the
// browser has no Web Locks (a page not loaded over https or from this machine), renews a heartbeat in the
// store; the next tab takes over a running game's marker whose tab is gone and counts that game abandoned
var TabLock = 'bubenwunsch-tab-';              // with the tab's id: its Web Lock, or its heartbeat's key
var BeatMs = 2000;                             // how often a tab without Web Locks renews its heartbeat
var GoneMs = 5 * BeatMs;                       // a heartbeat older than this is a closed tab's,
var HiddenGoneMs = 3 * 60 * 1000;              // or this for a hidden tab: its timers may run once a minute
var NoLocksNotice = 'Ohne https fehlen dem Browser die Web Locks: das Spiel eines abgest\u00fcrzten Tabs ' +
                    'z\u00e4hlt ein neuer Tab erst nach einigen Sekunden als abgebrochen, das eines verborgenen ' +
                    'erst nach Minuten.';

var openTabs = {
  beats: false,             // this tab shows that it is open by its heartbeat, not by a Web Lock
  timer: 0,
  closing: false,           // the page is going: no beat after its heartbeat was taken away
};

function isBeatKey(key) { return typeof key === 'string' && key.indexOf(TabLock) === 0; }
function beatRecord() { return {beat: Date.now(), hidden: document.visibilityState === 'hidden'}; }

// Whether the tab of that heartbeat is still open. A beat from the future is a dead tab's from before the
// clock was put back: an open tab would have renewed it since.
function beatsStill(record, now) {
  if (!record || typeof record.beat !== 'number') return false;
  var age = now - record.beat;
  return age > -GoneMs && age < (record.hidden ? HiddenGoneMs : GoneMs);
}

function beat() {
  var db = playerFiles.db;
  if (!db || openTabs.closing) return;
  try {
    db.transaction(PlayerDb.store, 'readwrite').objectStore(PlayerDb.store).put(beatRecord(), TabLock + tabId);
  } catch (e) {}
}

// From the moment the store is open on, while the tab lives; the page's line says what that cannot do. A
// tab that closes takes its heartbeat along, where the browser still lets it; a tab that crashes leaves it
// to age.
function startBeats() {
  openTabs.beats = true;
  if (!playerFiles.db || openTabs.timer) return;
  document.getElementById('limited').textContent = NoLocksNotice;
  beat();
  openTabs.timer = setInterval(beat, BeatMs);
  document.addEventListener('visibilitychange', beat);
  window.addEventListener('pageshow', function () {
    openTabs.closing = false;
    beat();
  });
  window.addEventListener('pagehide', function (e) {
    if (e.persisted || !playerFiles.db) return;   // kept for the back button: it may come back
    openTabs.closing = true;                      // the page turns hidden as it goes: that is no beat
    try {
      playerFiles.db.transaction(PlayerDb.store, 'readwrite').objectStore(PlayerDb.store).delete(TabLock + tabId);
    } catch (err) {}
  });
}

// This tab's lock, held while the tab is open: its running game's marker is its own until then. A browser
// that has no Web Locks, or refuses this one, has the heartbeat instead.
function holdTabLock() {
  if (!navigator.locks) return startBeats();
  try {
    navigator.locks.request(TabLock + tabId, function () { return new Promise(function () {}); }).catch(startBeats);
  } catch (e) {
    startBeats();
  }
}

function heldTabLocks(then) {
  if (!navigator.locks || !navigator.locks.query) return then(new Set());
  navigator.locks.query().then(function (locks) { then(new Set(locks.held.map(function (l) { return l.name; }))); },
                               function () { then(new Set()); });
}

// A tab closed (or killed) during a game leaves that game's marker in the store with the tab's id. A tab that
// starts takes over each marker whose tab neither holds its lock nor beats: under the lock of the stores it
// puts its own id on it and lays it into its folder, where the game counts it abandoned as it counts the
// marker of a killed copy on the desktop; the marker's removal and those counts are then stored together. A
// tab that dies before that leaves the marker with its own id, for the next tab. Heartbeats gone stale go.
function adoptClosedTabsGames(db, records, done) {
  var markers = records.filter(function (r) { return RunningGame.test(r.path) && isPlayerPath(r.path); });
  var beats = records.filter(function (r) { return isBeatKey(r.path); });
  if (!markers.length && !beats.length) return done();
  withPlayerLock(function (release) {
    var finished = false, finish = function () { if (!finished) { finished = true; release(); done(); } };
    heldTabLocks(function (open) {
      try {
        var tx = db.transaction(PlayerDb.store, 'readwrite'), store = tx.objectStore(PlayerDb.store), adopted = [];
        var now = Date.now(), gone = function (tab, beatFound) {
          return !open.has(TabLock + tab) && !beatsStill(beatFound, now);
        };
        if (openTabs.beats) store.put(beatRecord(), TabLock + tabId);
        markers.forEach(function (r) {
          var found = store.get(r.path);   // as it is now: another tab may have taken it meanwhile
          found.onsuccess = function () {
            var value = found.result;
            if (!value || typeof value.tab !== 'string' || unusable(r.path, value, new Set(GameFolders))) return;
            var itsBeat = store.get(TabLock + value.tab);
            itsBeat.onsuccess = function () {
              if (!gone(value.tab, itsBeat.result)) return;
              value.tab = tabId;
              store.put(value, r.path);
              adopted.push({path: r.path, value: value});
            };
          };
        });
        beats.forEach(function (r) {
          var found = store.get(r.path);
          found.onsuccess = function () {
            if (r.path !== TabLock + tabId && found.result && !beatsStill(found.result, now)) store.delete(r.path);
          };
        });
        tx.oncomplete = function () {
          adopted.forEach(function (r) {
            try { place(r.path, r.value); playerFiles.own.add(r.path); } catch (e) {}
          });
          finish();
        };
        tx.onabort = finish;
      } catch (e) {
        finish();
      }
    });
  });
}
