#!/usr/bin/python3
"""browser_storage.py -- the web build's player files where the browser's storage is awkward, in one headless
Chromium and three origins of one local server: stored files in the forms an export and import of the site's
data leaves are read, a record of a game file in a form no reader knows is kept aside, not replaced; three tabs
that begin logged games in the same moment keep three logs; an IndexedDB that never answers and a site whose
storage the browser blocks still start the game, the page saying that it stores nothing, nothing uncaught; and
over plain http from the machine's network address, where the browser has no Web Locks, a closed tab's game is
still counted abandoned by the next tab and the page says in a line what it cannot do. Two tabs that each end
a game under house rules have both counted in every book they count in, and a highscore each, made under house
rules, keeps its mark in the table merged.

usage: browser_storage.py SITE_FOLDER
"""
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # the test leaves the source folder as it found it
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser_play import (STATS, Browser, closed_tab_counts, counted, fail, failures, free_port, step,  # noqa: E402
                          tab_games)
from selenium.webdriver.common.keys import Keys  # noqa: E402

SETTINGS = "/player/data/settings.dat"
SCORES = "/player/data/score.dat"
LOGGING = b"0,0,0,0,5,1,0\r\n"  # no sound, five cards, logging on at 0
# Two games abandoned at NORMAL, in the level's record and in the record of all levels.
TWO_ABANDONED = b"".join(line + b"\r\n" for line in [b"1,2,0,0,2,2,2,0,2,0,0,0,0", b"1" + b",0" * 12,
                                                     b"1" + b",0" * 12, b"1,2,0,0,2,2,2,0,2,0,0,0,0"])
TABLE = b'"Anna",120\r\n' + b'""0\r\n' * 7
# The contents of a record in a form of its own, as a JavaScript expression made from the file's bytes.
FORMS = {
    "bytes": "new Uint8Array(%s)",
    "numbered object": "Object.assign({}, %s)",  # a typed array after JSON, as an export leaves it
    "string": "String.fromCharCode.apply(null, %s)",
    "Blob": "new Blob([new Uint8Array(%s)])",
}


def record(path, form, data):
    return "['%s', {timestamp: new Date(), mode: 33206, contents: %s}]" % (path, FORMS[form] % list(data))


def stored_value(browser, path):
    """The record the browser's storage holds at path as JSON (a Blob as {}), None when nothing."""
    return browser.driver.execute_async_script("""
        var path = arguments[0], done = arguments[1], open = indexedDB.open('/player');
        open.onsuccess = function () {
          var get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get(path);
          get.onsuccess = function () {
            open.result.close();
            done(get.result === undefined ? null : JSON.stringify(get.result));
          };
        };""", path)


def stored_keys(browser):
    return browser.driver.execute_async_script("""
        var done = arguments[0], open = indexedDB.open('/player');
        open.onsuccess = function () {
          var all = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
          all.onsuccess = function () { open.result.close(); done(all.result); };
        };""")


def folder_file(browser, path):
    return bytes(browser.js("try { return Array.from(FS.readFile(arguments[0])); } catch (e) { return []; }", path))


def abandon_a_game(browser):
    """STARTEN, then HIGHSCORE from the menu bar: a logged game begun and abandoned, its files stored."""
    stored = browser.js("return Module.playerFilesStored()")
    browser.key(Keys.F2)
    browser.wait("return /Protokoll Start/.test(Module.lastLog())", 10, "the game's log")
    browser.click(220, 120)
    browser.wait("return Module.playerFilesStored() > %d" % stored, 10, "the game's files to be stored")
    browser.settle()


# Which form each of the game's files is stored in; None for one the page must keep aside unread.
CASES = [
    ("forms an export and import of the site's data leaves",
     {STATS: "numbered object", SCORES: "string", SETTINGS: "Blob"}),
    ("the same forms on other files", {STATS: "Blob", SCORES: "numbered object", SETTINGS: "string"}),
    ("forms no reader knows", {STATS: None, SCORES: None, SETTINGS: "bytes"}),
]
UNKNOWN = {STATS: "{words: 'zwei Spiele'}", SCORES: "42"}


def files_in_other_forms(browser):
    for name, forms in CASES:
        try:
            stored_in_forms(browser, name, forms)
        except Exception as error:
            fail("%s: %s: %s" % (name, type(error).__name__, error))


def stored_in_forms(browser, name, forms):
    planted = {STATS: TWO_ABANDONED, SCORES: TABLE, SETTINGS: LOGGING}
    records = [record(p, f, planted[p]) if f else "['%s', {timestamp: new Date(), mode: 33206, contents: %s}]"
               % (p, UNKNOWN[p]) for p, f in forms.items()]
    browser.put_records("[%s]" % ", ".join(records))
    browser.load()
    read = [p for p, f in forms.items() if f and folder_file(browser, p) == planted[p]]
    abandon_a_game(browser)
    kept = counted(browser.stored_file(STATS))
    browser.load(reload=True)  # what the store holds now, in whatever form it kept a file the game left alone
    table, settings = folder_file(browser, SCORES), folder_file(browser, SETTINGS)
    problems = []
    if len(read) != sum(1 for f in forms.values() if f):
        problems.append("read only %r" % read)
    if settings != LOGGING[:-3] + b"1\r\n":
        problems.append("settings found after a reload %r" % settings)
    if forms[STATS]:
        if kept != [3, 0, 0, 3] or tab_games(browser) != kept:
            problems.append("the two stored games and this one are counted %r, after a reload %r"
                            % (kept, tab_games(browser)))
        if table != TABLE:
            problems.append("score.dat after a reload %r" % table)
    else:
        aside = [stored_value(browser, p + ".beschaedigt") for p in (STATS, SCORES)]
        contents = [json.loads(a)["contents"] if a else None for a in aside]
        if kept != [1, 0, 0, 1]:
            problems.append("this game counted %r" % kept)
        if contents != [{"words": "zwei Spiele"}, 42]:
            problems.append("kept aside %r" % contents)
    if problems:
        fail("%s: %s" % (name, "; ".join(problems)))
    else:
        print("ok: stored files in %s: %s" % (name, "read and stored again" if forms[STATS]
                                              else "kept as .beschaedigt beside the new ones"))


def logs_begun_together(browser):
    """Three tabs begin a logged game while the stores' lock is held elsewhere, so that none knows the
    others' logs; once it is free, each log has a number of its own, the one its number line names."""
    browser.put_records("[%s]" % record(SETTINGS, "bytes", LOGGING))
    browser.load()
    first = browser.driver.current_window_handle
    handles = [first]
    for _ in range(2):
        browser.driver.switch_to.new_window("window")
        browser.load()
        handles.append(browser.driver.current_window_handle)
    browser.switch(first)
    browser.js("navigator.locks.request('bubenwunsch-player-files', function () {"
               " return new Promise(function (free) { window.freeStores = free; }); });")
    browser.wait("return !!window.freeStores", 5, "the stores' lock")
    numbers = []
    for handle in handles:
        browser.switch(handle)
        browser.key(Keys.F2)
        numbers.append(browser.wait("var m = /Protokoll Nr\\. (\\d+) vom/.exec(Module.lastLog()); return m && m[1]",
                                    10, "a tab's log"))
    browser.switch(first)
    browser.js("window.freeStores()")
    try:
        browser.wait("return new Promise(function (done) { var open = indexedDB.open('/player'); open.onsuccess ="
                     " function () { var all = open.result.transaction('FILE_DATA').objectStore('FILE_DATA')"
                     ".getAllKeys(); all.onsuccess = function () { open.result.close(); done(all.result.filter("
                     "function (k) { return /Protokoll_/.test(k); }).length >= 3); }; }; })", 10, "three logs")
    except AssertionError:
        pass
    logs = {}
    for key in stored_keys(browser):
        if key.startswith("/player/Protokolle/"):
            text = browser.stored_file(key).decode("latin-1")
            logs[key.rsplit("/", 1)[1]] = text.split("\r\n")[2] if "Protokoll Start" in text else "(not whole)"
    wanted = {"Protokoll_%d.txt" % n: "Protokoll Nr. %d vom" % n for n in (1, 2, 3)}
    if numbers != ["1", "1", "1"] or sorted(logs) != sorted(wanted) or \
            any(not logs[k].startswith(v) for k, v in wanted.items()):
        fail("three logs begun together as number %r: stored %r" % (numbers, logs))
    else:
        print("ok: three tabs began log 1 together: stored as Protokoll_1, _2 and _3, each naming its number")
    for handle in handles[1:]:
        browser.switch(handle)
        browser.driver.close()
    browser.switch(first)


def open_never_answers(browser):
    """indexedDB.open neither succeeds nor fails: the game starts after a short wait with its files in memory."""
    script = browser.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
        "source": "IDBFactory.prototype.open = function () { return {}; };"})["identifier"]
    try:
        started = time.time()
        browser.load()
        line = browser.js("return document.getElementById('unsaved').textContent")
        if "speichert nichts" not in line:
            fail("with an IndexedDB that never answers the page does not say that nothing is stored: %r" % line)
        else:
            print("ok: an IndexedDB that never answers: the game starts after %.1f s, the page says: %s"
                  % (time.time() - started, line))
    finally:
        browser.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": script})


def storage_blocked(browser, url):
    """The browser blocks the site's storage (its cookie setting): the game starts, says so, nothing uncaught."""
    browser.driver.get_log("browser")  # what came before
    browser.url = url
    browser.load()
    line = browser.js("return document.getElementById('unsaved').textContent")
    uncaught = [e["message"] for e in browser.driver.get_log("browser") if e["source"] == "javascript"]
    if "speichert nichts" not in line or uncaught:
        fail("storage blocked: the page says %r, uncaught %r" % (line, uncaught))
    else:
        print("ok: storage blocked: the game starts, nothing uncaught, the page says: " + line)


MARKER = "{timestamp: new Date(), mode: 33206, contents: new Uint8Array([48, 13, 10]), tab: '%s'}"
BEAT = "{beat: Date.now() - %d, hidden: %s}"


HOUSE_STATS = "/player/data/stats_regeln.dat"
STANDARD_STATS = "/player/data/stats_standard.dat"
MARKS = "/player/data/score_regeln.dat"
KNEIPE = b"0,0,0,0,1\r\n"  # extras.dat: the house rules' preset KNEIPE


def two_tabs(browser, records):
    """The store holding records, then two tabs loaded, neither knowing what the other stores; both handles."""
    browser.put_records(records)
    browser.load()
    return browser.new_window()


def each_while_stores_held(browser, tabs, work):
    """work(tab, n) in each tab while the stores' lock is held elsewhere, so that no tab knows what the others
    write; then the lock is freed and each tab's store awaited. Back in the first tab."""
    browser.switch(tabs[0])
    browser.js("navigator.locks.request('bubenwunsch-player-files', function () {"
               " return new Promise(function (free) { window.freeStores = free; }); });")
    browser.wait("return !!window.freeStores", 5, "the stores' lock")
    stored = []
    for n, handle in enumerate(tabs):
        browser.switch(handle)
        stored.append(browser.js("return Module.playerFilesStored()"))
        work(handle, n)
    browser.switch(tabs[0])
    browser.js("window.freeStores()")
    for handle, before in zip(tabs, stored):
        browser.switch(handle)
        browser.wait("return Module.playerFilesStored() > %d" % before, 10, "the tab's files to be stored")
        browser.settle()


def house_games_of_two_tabs(browser):
    """Under KNEIPE two tabs each abandon a game, neither knowing of the other's: both games are counted in
    stats.dat and in stats_regeln.dat, none in stats_standard.dat, and tab B's folder holds what was stored."""
    tab_a, tab_b = two_tabs(browser, "[%s]" % record("/player/data/extras.dat", "bytes", KNEIPE))

    def abandon(handle, n):
        browser.key(Keys.F2)  # STARTEN
        time.sleep(0.5)
        browser.click(220, 120)  # HIGHSCORE: the game abandoned
    each_while_stores_held(browser, [tab_a, tab_b], abandon)
    browser.switch(tab_b)
    books = {path: counted(browser.stored_file(path)) for path in (STATS, HOUSE_STATS, STANDARD_STATS)}
    mine = {path: counted(folder_file(browser, path)) for path in books}
    browser.driver.close()
    browser.switch(tab_a)
    if books[STATS] != [2, 0, 0, 2] or books[HOUSE_STATS] != [2, 0, 0, 2] or books[STANDARD_STATS] != [0] * 4 \
            or mine != books:
        fail("two tabs' games under house rules: stored %r, in tab B's folder %r" % (books, mine))
    else:
        print("ok: a house-rule game of each tab: both in stats.dat and stats_regeln.dat, none in stats_standard.dat")


def score_lines(data):
    return [line for line in (data or b"").split(b"\r\n") if line and line != b'""0']


def marks_of_two_tabs(browser):
    """Two tabs each write a highscore made under house rules, with its mark, while the stores' lock is held
    elsewhere, so that neither knows the other's: the table merged in the store holds both entries, and
    score_regeln.dat beside it the marks of both at their places in that table."""
    tab_a, tab_b = two_tabs(browser, "[%s]" % record(SCORES, "bytes", TABLE))
    entries = [("Kai", 500, 1), ("Lea", 300, 2)]

    def write_highscore(handle, n):
        name, points, preset = entries[n]
        table = b'"%s",%d\r\n' % (name.encode(), points) + TABLE[:-len(b'""0\r\n')]
        browser.js("FS.writeFile(arguments[0], new Uint8Array(arguments[1]));"
                   "FS.writeFile(arguments[2], new Uint8Array(arguments[3]));",
                   SCORES, list(table), MARKS, list(b'1,"%s",%d,%d\r\n' % (name.encode(), points, preset)))
    each_while_stores_held(browser, [tab_a, tab_b], write_highscore)
    browser.switch(tab_b)
    table, marks = score_lines(browser.stored_file(SCORES)), browser.stored_file(MARKS)
    mine = (score_lines(folder_file(browser, SCORES)), folder_file(browser, MARKS))
    browser.driver.close()
    browser.switch(tab_a)
    if table != [b'"Kai",500', b'"Lea",300', b'"Anna",120'] or marks != b'1,"Kai",500,1\r\n2,"Lea",300,2\r\n' \
            or mine != (table, marks):
        fail("two tabs' highscores under house rules: stored %r with marks %r, in tab B's folder %r"
             % (table, marks, mine))
    else:
        print("ok: a house-rule highscore of each tab: both in the table stored, both marked at their places")


def markers_stored(browser):
    return sorted(k.split(".")[3] for k in stored_keys(browser) if k.endswith(".spiel"))


def without_web_locks(browser):
    """Stored markers of four tabs: one whose heartbeat is a minute old, one without any, one that beat just
    now and one hidden a minute ago. The page counts the first two abandoned, leaves the others' and says that
    it has no Web Locks; its own heartbeat is renewed; then a tab closed during its game is counted by the next."""
    tabs = {"gone": BEAT % (60000, "false"), "silent": None, "beating": BEAT % (0, "false"),
            "hidden": BEAT % (60000, "true")}
    records = []
    for tab, beat in tabs.items():
        records.append("['/player/data/stats.dat.1.%s.spiel', %s]" % (tab, MARKER % tab))
        if beat:
            records.append("['bubenwunsch-tab-%s', %s]" % (tab, beat))
    browser.put_records("[%s]" % ", ".join(records))
    browser.load()
    browser.settle()
    notice = browser.js("var line = document.getElementById('limited'); return line ? line.textContent : ''")
    mine, markers = tab_games(browser), markers_stored(browser)
    kept = counted(browser.stored_file(STATS))
    beats = [k for k in stored_keys(browser) if k.startswith("bubenwunsch-tab-")]
    own = "bubenwunsch-tab-" + browser.js("return tabId")
    first_beat = json.loads(stored_value(browser, own) or "{}").get("beat")
    time.sleep(2.5)
    renewed = json.loads(stored_value(browser, own) or "{}").get("beat")
    if mine != [2, 0, 0, 2] or kept != mine or markers != ["beating", "hidden"] or "Web Locks" not in notice:
        fail("without Web Locks: counted %r in the tab, %r stored, markers left %r, the page says %r"
             % (mine, kept, markers, notice))
    elif sorted(beats) != sorted(["bubenwunsch-tab-beating", "bubenwunsch-tab-hidden", own]) or \
            not first_beat or not renewed or renewed <= first_beat:
        fail("without Web Locks the heartbeats are %r, this tab's %r then %r" % (beats, first_beat, renewed))
    else:
        print("ok: without Web Locks the games of tabs whose heartbeat stopped are counted abandoned, the page says: "
              + notice)
    browser.driver.execute_async_script("""
        var done = arguments[0], open = indexedDB.open('/player');
        open.onsuccess = function () {
          var tx = open.result.transaction('FILE_DATA', 'readwrite');
          ['beating', 'hidden'].forEach(function (tab) {
            tx.objectStore('FILE_DATA').delete('/player/data/stats.dat.1.' + tab + '.spiel');
          });
          tx.oncomplete = function () { open.result.close(); done(); };
        };""")
    closed_tab_counts(browser, 2)


def network_address():
    """The machine's own address on its network, which no browser counts as a secure origin; None without one."""
    try:
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
            s.connect(("192.0.2.1", 9))  # sends nothing: only picks the way out
            address = s.getsockname()[0]
    except OSError:
        return None
    return None if address.startswith("127.") else address


def serve(site, address):
    port = free_port()
    server = subprocess.Popen(["/usr/bin/python3", "-m", "http.server", str(port), "--bind", address,
                               "--directory", site], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return server, port


def main():
    site = sys.argv[1]
    work = tempfile.mkdtemp(prefix="browser-storage-")
    servers, browser = [], None
    try:
        local, port = serve(site, "127.0.0.1")
        servers.append(local)
        address = network_address()
        if address:
            remote, remote_port = serve(site, address)
            servers.append(remote)
        time.sleep(0.5)
        # localhost is the same server under another origin: that one's storage the browser blocks
        blocked = "http://localhost:%d" % port
        browser = Browser("http://127.0.0.1:%d/" % port, os.path.join(work, "profile"),
                          prefs={"profile.content_settings.exceptions.cookies": {blocked + ",*": {"setting": 2}}})
        step(files_in_other_forms, browser)
        step(logs_begun_together, browser)
        step(house_games_of_two_tabs, browser)
        step(marks_of_two_tabs, browser)
        step(open_never_answers, browser)
        step(storage_blocked, browser, blocked + "/")
        if address:
            browser.url = "http://%s:%d/" % (address, remote_port)
        else:  # no network here: the page is kept from the browser's Web Locks instead
            print("no network address: navigator.locks taken away by a script instead")
            browser.url = "http://127.0.0.1:%d/" % port
            browser.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
                "source": "Object.defineProperty(Navigator.prototype, 'locks', {get: function () {}});"})
        step(without_web_locks, browser)
    except Exception as error:  # a broken step is reported like a failed check
        fail("%s: %s" % (type(error).__name__, error))
    finally:
        if browser:
            browser.driver.quit()
        for server in servers:
            server.terminate()
            server.wait()
        shutil.rmtree(work, ignore_errors=True)
    print("%d passed, %d failed" % (0 if failures else 1, 1 if failures else 0))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
