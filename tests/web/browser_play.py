#!/usr/bin/python3
"""browser_play.py -- the game's web build played in headless Chromium against a local server: the canvas
holds the desktop's own pages (also the sharp one at two screen pixels per CSS pixel), a resting game (the
menu, the table in the human's turn three seconds after the last input) asks for no animation frames, an
option saved with SPEICHERN survives a reload (also beside a stored record whose time is a number), a tap
is a click, games are played by keys until one enters the highscore table under a name typed with a German
letter and AltGr, reading aloud reaches the browser's speech synthesis, the page's link offers every log,
and Escape ends the game. A second tab of the same browser that saves leaves the
first tab's files as they are, merges its highscores into theirs and says so when nothing can be stored;
every game ended is counted in stats.dat, found again after a reload, a game of each tab counted, a game
whose tab was closed counted abandoned by the next;
fresh loads deal different games, also when the stored /player/data is a file.

usage: browser_play.py SITE_FOLDER REFERENCE_PAGES_TOOL SOURCE_FOLDER
"""
import base64
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.keys import Keys

REST = (790, 590)  # over no control of any screen visited, as in reference_pages.cpp
HAND = (88, 208, 75, 220)  # x, y, width, height: the column of the human's first eight cards
failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message)


def read_bmp(path):
    with open(path, "rb") as f:
        data = f.read()
    width, height = int.from_bytes(data[18:22], "little"), int.from_bytes(data[22:26], "little")
    offset, row_bytes = int.from_bytes(data[10:14], "little"), (width * 3 + 3) // 4 * 4
    rows = []
    for y in range(height):
        row = data[offset + (height - 1 - y) * row_bytes:][:width * 3]
        rgb = bytearray(width * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = row[2::3], row[1::3], row[0::3]
        rows.append(bytes(rgb))
    return width, height, b"".join(rows)


def own_home(profile):
    """The environment of a browser whose home lies in its profile folder: what Chromium keeps in a home (its
    crash reports, settings, the download of the logs) goes with the profile, not into the tester's home."""
    home = os.path.join(profile, "home")
    os.makedirs(home, exist_ok=True)
    environment = {name: value for name, value in os.environ.items()
                   if name not in ("XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME")}
    environment["HOME"] = home
    return environment


class Browser:
    def __init__(self, url, profile, pixel_ratio=1, prefs=None):
        options = webdriver.ChromeOptions()
        # the game's sounds play to no sound server: the test looks at those the game asks for
        for argument in ["--headless=new", "--no-sandbox", "--window-size=1100,900", "--user-data-dir=" + profile,
                         "--autoplay-policy=no-user-gesture-required", "--disable-audio-output",
                         "--force-device-scale-factor=%d" % pixel_ratio]:
            options.add_argument(argument)
        if prefs:
            options.add_experimental_option("prefs", prefs)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})  # what the page's console got
        options.binary_location = "/usr/bin/chromium"
        service = Service("/usr/bin/chromedriver", env=own_home(profile))
        self.driver = webdriver.Chrome(service=service, options=options)
        self.url = url

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def wait(self, script, seconds, what):
        end = time.time() + seconds
        while time.time() < end:
            value = self.js(script)
            if value:
                return value
            time.sleep(0.05)
        raise AssertionError("timed out waiting for " + what)

    def load(self, reload=False):
        if reload:
            self.driver.refresh()
        else:
            self.driver.get(self.url)
        first = self.wait("return window.Module && Module.firstFrameMs", 20, "the first frame")
        # one page pixel per CSS pixel from a whole CSS pixel on, so that a click lands on the page pixel it names
        self.js("var s = Module.canvas.style; s.width = '800px'; s.height = '600px';"
                "s.position = 'fixed'; s.left = '0px'; s.top = '0px';")
        self.canvas = self.driver.find_element("id", "canvas")
        self.define_last_log()
        return first

    def point(self, x, y):
        return ActionChains(self.driver).move_to_element_with_offset(self.canvas, x - 400, y - 300)

    def click(self, x, y):
        self.point(x, y).click().perform()
        time.sleep(0.1)

    def tap(self, x, y):
        """A finger on the page pixel (x, y) and off again."""
        actions = ActionBuilder(self.driver, mouse=PointerInput(interaction.POINTER_TOUCH, "finger"))
        actions.pointer_action.move_to(self.canvas, x - 400, y - 300).pointer_down().pointer_up()
        actions.perform()
        time.sleep(0.1)

    def key(self, key):
        ActionChains(self.driver).send_keys(key).perform()
        time.sleep(0.08)

    def rest(self):
        """Pointer on its resting place; returns once no animation frame was asked for in 300 ms."""
        self.point(*REST).perform()
        end = time.time() + 10
        count = self.js("return Module.animationFrames")
        while time.time() < end:
            time.sleep(0.3)
            now = self.js("return Module.animationFrames")
            if now == count:
                return True
            count = now
        return False

    def canvas_pixels(self):
        return base64.b64decode(self.js("""
            var c = Module.canvas, d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data, s = '';
            for (var i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
            return btoa(s);"""))

    def log_text(self):
        return self.js("return Module.lastLog()")

    def new_window(self):
        """A second window of the same profile, the game loaded in it; returns to the first. Both handles."""
        first = self.driver.current_window_handle
        self.driver.switch_to.new_window("window")
        second = self.driver.current_window_handle
        self.load()
        self.switch(first)
        return first, second

    def switch(self, handle):
        self.driver.switch_to.window(handle)
        self.canvas = self.driver.find_element("id", "canvas")

    def put_records(self, records):
        """The game's IndexedDB made anew on a page of the site without the game, holding records: a JavaScript
        expression of [key, value] pairs."""
        self.driver.get(self.url + "data/")
        error = self.driver.execute_async_script("""
            var done = arguments[arguments.length - 1], gone = indexedDB.deleteDatabase('/player');
            gone.onblocked = function () { done('the database is open elsewhere'); };
            gone.onsuccess = function () {
              var open = indexedDB.open('/player', 21);
              open.onupgradeneeded = function () {
                open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', {unique: false});
              };
              open.onerror = function () { done(String(open.error)); };
              open.onsuccess = function () {
                var tx = open.result.transaction('FILE_DATA', 'readwrite');
                (%s).forEach(function (r) { tx.objectStore('FILE_DATA').put(r[1], r[0]); });
                tx.oncomplete = function () { open.result.close(); done(''); };
                tx.onerror = function () { done(String(tx.error)); };
              };
            };""" % records)
        if error:
            raise AssertionError("the records could not be stored: " + error)

    def stored_file(self, path):
        """The bytes the browser's storage holds for path, None when nothing."""
        kept = self.driver.execute_async_script("""
            var path = arguments[0], done = arguments[1], open = indexedDB.open('/player');
            open.onsuccess = function () {
              var get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get(path);
              get.onsuccess = function () {
                open.result.close();
                done(get.result && get.result.contents ? Array.from(get.result.contents) : null);
              };
            };""", path)
        return None if kept is None else bytes(kept)

    def settle(self):
        """Returns once the page has stored nothing for half a second."""
        self.wait("var p = Module.playerFilesStored(); return new Promise(function (r) { setTimeout(function () "
                  "{ r(Module.playerFilesStored() == p); }, 500); })", 10, "the stores to settle")

    def hand(self):
        """The pixels of the human's hand once the deal has come to rest there."""
        script = ("var d = Module.canvas.getContext('2d').getImageData(%d, %d, %d, %d).data;"
                  "return btoa(String.fromCharCode.apply(null, d));" % HAND)
        self.point(*REST).perform()
        last, end = None, time.time() + 10
        while time.time() < end:
            time.sleep(0.4)
            now = self.js(script)
            if now == last:
                return base64.b64decode(now)
            last = now
        raise AssertionError("the hand never came to rest")

    def define_last_log(self):
        self.js("""Module.lastLog = function () {
            var names = [];
            try { names = FS.readdir('/player/Protokolle').filter(function (n) { return /^Protokoll_/.test(n); }); }
            catch (e) {}
            if (!names.length) return '';
            names.sort(function (a, b) { return parseInt(a.slice(10)) - parseInt(b.slice(10)); });
            return new TextDecoder('latin1').decode(FS.readFile('/player/Protokolle/' + names[names.length - 1])); };""")


def compare(browser, reference, name):
    if not browser.rest():
        fail(name + ": the page never came to rest")
    width, height, expected = read_bmp(os.path.join(reference, name + ".bmp"))
    shown = browser.canvas_pixels()
    if len(shown) != len(expected):
        fail("%s: the canvas holds %d pixels, the desktop page %d" % (name, len(shown) // 3, width * height))
        return
    differing = [i // 3 for i in range(0, len(shown), 3) if shown[i:i + 3] != expected[i:i + 3]]
    if differing:
        first = differing[0]
        fail("%s: %d pixels differ from the desktop's page, the first at (%d, %d)"
             % (name, len(differing), first % width, first // width))
        browser.driver.save_screenshot(os.path.join(reference, name + "-browser.png"))
    else:
        print("ok: %s matches the desktop's page pixel for pixel" % name)


def play_by_keys(browser, seconds):
    """The human lays the first card Return accepts, else draws with Z; until the log says the game ended."""
    end = time.time() + seconds
    while time.time() < end:
        text = browser.log_text()
        if "ist das Spiel zu Ende" in text:
            return text
        laid = text.count("Der Spieler legt")
        computer = text.count("Der Computer")
        browser.key(Keys.HOME)
        for _ in range(12):
            browser.key(Keys.RETURN)
            text = browser.log_text()
            if text.count("Der Spieler legt") > laid:
                if "ist das Spiel zu Ende" not in text:  # a Return now would press a button of the result
                    browser.key(Keys.RETURN)  # JA for a Bube's wish; an error sound otherwise
                break
            browser.key(Keys.ARROW_RIGHT)
        else:
            browser.key("z")
        try:  # the computer's turn, or what a 7 or an 8 made of it
            browser.wait("var t = Module.lastLog(); return /ist das Spiel zu Ende/.test(t) || "
                         "(t.match(/Der Computer/g) || []).length > %d" % computer, 5, "the computer")
        except AssertionError:
            pass  # a turn that left no line: the next round looks again
    raise AssertionError("the game did not end in %d s" % seconds)


def name_a_won_game(browser, log):
    """Games by keys until one enters the highscore table, then a name typed with a German letter."""
    for game in range(1, 25):  # about a third of the games are won: 24 make one all but sure
        if "sogar in den Highscore" in log:
            break
        browser.key(Keys.RETURN)  # the result screen: ZURUECK
        browser.key(Keys.F2)
        browser.wait("return /Protokoll Start/.test(%s) && !/ist das Spiel zu Ende/.test(%s)"
                     % (("Module.lastLog()",) * 2), 10, "a new game")
        log = play_by_keys(browser, 240)
    else:
        fail("none of 24 games entered the highscore table")
        return game
    browser.key(Keys.RETURN)  # the result screen's first button: HIGHSCORE
    time.sleep(0.3)
    for character in "Spa":
        browser.key(character)
    # AltGr as browsers on Windows report it: Ctrl and Alt held, the key's text the character it types
    browser.js("window.dispatchEvent(new KeyboardEvent('keydown', "
               "{key: '@', code: 'KeyQ', ctrlKey: true, altKey: true, bubbles: true, cancelable: true}));")
    time.sleep(0.08)
    browser.key("ß")
    browser.key(Keys.RETURN)
    time.sleep(0.3)
    scores = bytes(browser.js("return Array.from(FS.readFile('/player/data/score.dat'))"))
    if b'"Spa@\xdf",' not in scores:
        fail("the name typed with AltGr is not in score.dat as Latin-1: %r" % scores)
    else:
        print("ok: game %d entered the highscore table as \"Spa@ß\" (@ by AltGr), stored in Latin-1" % game)
    return game


def second_tab_saves(browser, tab_a, tab_b):
    """Tab B, loaded before tab A stored its options, a highscore and logs, saves: for real, then while the
    browser's storage refuses (the page says so), then a table of its own that it wrote before another tab's
    newer one reached it. Tab A's files stay (see tab_a_kept), and the tables are merged."""
    browser.switch(tab_b)
    try:
        shared = bytes(browser.js("return Array.from(FS.readFile('/player/data/score.dat'))"))
        if b'"Spa@\xdf",' not in shared:
            fail("tab B did not take over the highscore table tab A stored: %r" % shared)
        stored = browser.js("return Module.playerFilesStored()")
        browser.key(Keys.F4)  # reading aloud on, stored at once
        browser.wait("return Module.playerFilesStored() > %d" % stored, 10, "tab B's store")
        refused_store(browser)
        merged_tables(browser, shared)
    finally:
        browser.switch(tab_a)


def refused_store(browser):
    stored = browser.js("return Module.playerFilesStored()")
    browser.js("IDBObjectStore.prototype.realPut = IDBObjectStore.prototype.put;"
               "IDBObjectStore.prototype.put = function () { throw new DOMException('full', 'QuotaExceededError'); };")
    browser.key(Keys.F4)  # reading aloud off
    line = browser.wait("return document.getElementById('unsaved').textContent", 15, "the page to say it cannot save")
    if browser.js("return Module.playerFilesStored()") != stored or "QuotaExceededError" not in line:
        fail("a refused store was counted as stored or not named: %r" % line)
    else:
        print("ok: a store the browser refuses is tried again, then the page says: " + line)
    browser.js("IDBObjectStore.prototype.put = IDBObjectStore.prototype.realPut;")
    browser.key(Keys.F4)  # reading aloud on again: this store goes through
    browser.wait("return Module.playerFilesStored() > %d && !document.getElementById('unsaved').textContent"
                 % stored, 10, "the store after the refused one")
    if browser.stored_file("/player/data/extras.dat") != b"0,0,1,1\r\n":  # reading aloud, the classic view
        fail("tab B's extras.dat was not stored: %r" % browser.stored_file("/player/data/extras.dat"))


def merged_tables(browser, shared):
    """Another tab's table reached the storage (Zoe), and tab B wrote its own (Bert) before it learnt of it."""
    lines = shared.split(b"\r\n")[:7]
    theirs, mine = (b"\r\n".join([first] + lines) + b"\r\n" for first in (b'"Zoe",9999', b'"Bert",9998'))
    browser.driver.execute_async_script("""
        var theirs = new Uint8Array(arguments[0]), done = arguments[1], open = indexedDB.open('/player');
        open.onsuccess = function () {
          var tx = open.result.transaction('FILE_DATA', 'readwrite');
          tx.objectStore('FILE_DATA').put({timestamp: new Date(), mode: 33206, contents: theirs}, '/player/data/score.dat');
          tx.oncomplete = function () { open.result.close(); done(); };
        };""", list(theirs))
    stored = browser.js("return Module.playerFilesStored()")
    browser.js("FS.writeFile('/player/data/score.dat', new Uint8Array(arguments[0]))", list(mine))
    browser.wait("return Module.playerFilesStored() > %d" % stored, 10, "tab B's table to be stored")
    merged = browser.stored_file("/player/data/score.dat") or b""
    if not merged.startswith(b'"Zoe",9999\r\n"Bert",9998\r\n"Spa@\xdf",'):
        fail("tab B's highscore was not merged into the table stored meanwhile: %r" % merged)
    else:
        print("ok: tab B's highscore goes into the table another tab stored meanwhile")


STATS = "/player/data/stats.dat"


def counted(data):
    """Games played, won, lost and abandoned of every level together: stats.dat's fourth line."""
    lines = (data or b"").split(b"\r\n")
    if len(lines) < 5:
        return None
    return [int(n) for n in lines[3].split(b",")[1:5]]


def tab_games(browser):
    return counted(bytes(browser.js("try { return Array.from(FS.readFile('%s')); } catch (e) { return []; }" % STATS)))


def games_stored(browser, played):
    """Tab A's games to their end: each counted in its folder and in the browser's storage."""
    browser.settle()
    mine, kept = tab_games(browser), counted(browser.stored_file(STATS))
    if not mine or mine[0] != played or kept != mine:
        fail("the %d games were not counted and stored: %r in the tab, %r stored" % (played, mine, kept))
    else:
        print("ok: %d games counted in stats.dat and stored: %r played, won, lost, abandoned" % (played, mine))


def second_tab_counts(browser, tab_a, tab_b, played):
    """Tab B, which knew none of tab A's games, abandons one: its game goes into tab A's counts stored."""
    browser.switch(tab_b)
    try:
        stored = browser.js("return Module.playerFilesStored()")
        browser.key(Keys.F2)  # STARTEN
        time.sleep(0.5)
        browser.click(220, 120)  # HIGHSCORE: the game abandoned
        browser.wait("return Module.playerFilesStored() > %d" % stored, 10, "tab B's game to be stored")
        kept = counted(browser.stored_file(STATS))
        if not kept or kept[0] != played + 1 or kept[3] < 1 or tab_games(browser) != kept:
            fail("tab B's abandoned game did not join tab A's %d stored: %r" % (played, kept))
        else:
            print("ok: a game of each tab counted: %r played, won, lost, abandoned" % kept)
    finally:
        browser.switch(tab_a)


def stats_after_reload(browser, played):
    browser.load(reload=True)
    mine = tab_games(browser)
    if not mine or mine[0] != played:
        fail("after a reload stats.dat does not count the %d games of both tabs: %r" % (played, mine))
    else:
        print("ok: after a reload stats.dat counts the %d games of both tabs" % played)


def closed_tab_counts(browser, played):
    """A tab closed during a game: its marker is stored while the game runs, and the tab loaded next counts
    the game abandoned and takes the marker out of the storage."""
    first = browser.driver.current_window_handle
    browser.driver.switch_to.new_window("window")
    browser.load()
    browser.key(Keys.F2)  # STARTEN
    browser.wait("return new Promise(function (done) { var open = indexedDB.open('/player'); open.onsuccess ="
                 " function () { var all = open.result.transaction('FILE_DATA').objectStore('FILE_DATA')"
                 ".getAllKeys(); all.onsuccess = function () { open.result.close(); done(all.result.some("
                 "function (k) { return /\\.spiel$/.test(k); })); }; }; })", 10, "the running game's marker")
    browser.driver.close()
    browser.switch(first)
    abandoned = counted(browser.stored_file(STATS))[3]
    mine, end = None, time.time() + 20
    while time.time() < end:  # the closed tab's lock goes with its page, a moment after the close
        browser.load(reload=True)
        mine = tab_games(browser)
        if mine and mine[0] == played + 1:
            break
        time.sleep(0.5)
    browser.settle()
    kept = counted(browser.stored_file(STATS))
    markers = browser.driver.execute_async_script("""
        var done = arguments[0], open = indexedDB.open('/player');
        open.onsuccess = function () {
          var all = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
          all.onsuccess = function () {
            open.result.close();
            done(all.result.filter(function (k) { return /\\.spiel$/.test(k); }));
          };
        };""")
    if not mine or mine[0] != played + 1 or mine[3] != abandoned + 1 or kept != mine or markers:
        fail("the game of a tab closed while it ran was not counted abandoned: %r in the tab, %r stored, "
             "markers left %r" % (mine, kept, markers))
    else:
        print("ok: a tab closed during its game: counted abandoned by the next tab, %r" % mine)


def tab_a_kept(browser, player, played):
    """After tab B's saves, tab A loads again: its options, its highscore and every log of its are there."""
    browser.load(reload=True)
    kept = bytes(browser.js("return Array.from(FS.readFile('/player/data/settings.dat'))"))
    with open(os.path.join(player, "data", "settings.dat"), "rb") as f:
        saved = f.read().rsplit(b",", 1)[0] + b",%d\r\n" % played  # the desktop's options, this many logs on
    scores = bytes(browser.js("return Array.from(FS.readFile('/player/data/score.dat'))"))
    logs = browser.js("return FS.readdir('/player/Protokolle').filter(function (n) { return /^Protokoll_/.test(n); })")
    missing = [n for n in range(1, played + 1) if "Protokoll_%d.txt" % n not in logs]
    if kept != saved or b'"Spa@\xdf",' not in scores or b'"Bert",9998' not in scores or missing:
        fail("tab A lost files to tab B's saves: settings %r, scores %r, logs missing %r" % (kept, scores, missing))
    else:
        print("ok: after tab B's saves tab A still has its options, its highscore and its %d logs" % played)


def fresh_loads_deal_anew(browser):
    """Six fresh loads, STARTEN in each: cards are dealt although the stored /player/data is a file, and the
    deals differ (the same deal twice among six random ones is already rare; three times, never)."""
    browser.put_records("[['/player/data', {timestamp: new Date(), mode: 33206, contents: new Uint8Array([49])}]]")
    hands = []
    for _ in range(6):
        browser.load()
        browser.click(99, 120)  # STARTEN
        hands.append(browser.hand())
    # a card is white paper (a card that may not be laid is dimmed to about 195); the table is green
    papers = [sum(1 for i in range(0, len(h), 4) if min(h[i:i + 3]) > 160) for h in hands]
    if min(papers) < len(hands[0]) // 4 // 4:
        fail("STARTEN dealt no cards with /player/data stored as a file: white pixels in the hand %r" % papers)
    else:
        print("ok: STARTEN deals cards with /player/data stored as a file")
    different = len(set(hands))
    if different < 4:
        fail("six fresh loads dealt only %d different first hands" % different)
    else:
        print("ok: six fresh loads dealt %d different first hands" % different)


def read_png(data):
    """Width, height and rows of RGB bytes of an 8-bit RGB or RGBA PNG, as a browser's screenshot is."""
    import struct
    import zlib
    at, chunks, width, height, kind = 8, b"", 0, 0, 0
    while at < len(data):
        length, tag = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if tag == b"IHDR":
            width, height, _, kind = struct.unpack(">IIBB", body[:10])
        elif tag == b"IDAT":
            chunks += body
        at += 12 + length
    channels = 4 if kind == 6 else 3
    raw, stride, rows, previous = zlib.decompress(chunks), width * channels, [], bytearray(width * channels)
    for y in range(height):
        kind_of_filter, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = previous[i], previous[i - channels] if i >= channels else 0
            if kind_of_filter == 1:
                line[i] = (line[i] + a) & 255
            elif kind_of_filter == 2:
                line[i] = (line[i] + b) & 255
            elif kind_of_filter == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind_of_filter == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line[i] for i in range(stride) if i % channels < 3))
        previous = line
    return width, height, rows


def ground_beside_canvas(browser):
    """A window of 16:9: beside the canvas the game's cream damask, not black; then the page as load() left it."""
    browser.driver.set_window_size(1600, 900)
    browser.js("var s = Module.canvas.style; s.position = ''; s.left = ''; s.top = ''; fitCanvas();")
    time.sleep(0.5)
    at = browser.js("var r = Module.canvas.getBoundingClientRect(); return [r.left, r.top, r.width, r.height];")
    width, height, rows = read_png(browser.driver.get_screenshot_as_png())
    left, top = int(at[0]), int(at[1])
    if left < 40:
        fail("the canvas fills the 16:9 window: no room beside it (%r)" % at)
    else:
        colours = set()
        for x in (8, left // 2, left - 4, left + int(at[2]) + 4, width - 8):
            for y in range(top + 10, top + 10 + 128):
                colours.add(rows[y][3 * x:3 * x + 3])
        dark = [c for c in colours if max(c) < 0xC0]  # the cream is light in red and green
        if dark or len(colours) < 2:
            fail("beside the canvas: %d colours, %d of them dark (%r)" % (len(colours), len(dark), sorted(colours)[:4]))
        else:
            print("ok: beside the canvas in a 16:9 window, the cream damask (%d colours)" % len(colours))
    browser.driver.set_window_size(1100, 900)
    browser.js("var s = Module.canvas.style; s.width = '800px'; s.height = '600px';"
               "s.position = 'fixed'; s.left = '0px'; s.top = '0px';")


def step(check, *args):
    """A group of checks whose failure the others outlive."""
    try:
        return check(*args)
    except Exception as error:
        fail("%s: %s: %s" % (check.__name__, type(error).__name__, error))


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def main():
    site, tool, source = sys.argv[1:4]
    work = tempfile.mkdtemp(prefix="browser-play-")
    server = browser = None
    try:
        reference, player = os.path.join(work, "reference"), os.path.join(work, "player")
        os.makedirs(reference)
        os.makedirs(player)
        subprocess.run([tool, source, player, reference], check=True)
        port = free_port()
        server = subprocess.Popen(["/usr/bin/python3", "-m", "http.server", str(port), "--bind", "127.0.0.1",
                                   "--directory", site], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.5)
        browser = Browser("http://127.0.0.1:%d/" % port, os.path.join(work, "profile"))
        # a record as an export and import of the site's data leaves it: the time a number, not a Date; and
        # extras.dat holding the classic view, whose result the keys go through as they always did
        browser.put_records("[['/player/Notizen.txt', {timestamp: 1700000000000, mode: 33206, "
                            "contents: new Uint8Array([104, 105])}], "
                            "['/player/data', {timestamp: 1700000000000, mode: 16877}], "
                            "['/player/data/extras.dat', {timestamp: 1700000000000, mode: 33206, "
                            "contents: new Uint8Array([48, 44, 48, 44, 48, 44, 49, 13, 10])}]]")

        first = browser.load()
        print("first frame %.0f ms after the page began to load" % first)
        compare(browser, reference, "menu")
        step(ground_beside_canvas, browser)
        browser.rest()  # the window's sizes changed: the page settles again before it is watched
        before = browser.js("return Module.animationFrames")
        time.sleep(1)
        if browser.js("return Module.animationFrames") != before:
            fail("the resting menu still asks for animation frames")
        tab_a, tab_b = browser.new_window()  # tab B knows the files as they are before tab A's saves
        browser.click(555, 120)  # OPTIONEN
        compare(browser, reference, "options")
        stored = browser.js("return Module.playerFilesStored()")
        browser.click(500, 450)  # SPIELE PROTOKOLLIEREN: JA
        browser.click(480, 512)  # KARTEN ZU BEGINN: one fewer
        browser.click(445, 550)  # SPEICHERN
        browser.wait("return Module.playerFilesStored() > %d" % stored, 10, "the saved files to be stored")

        browser.load(reload=True)
        browser.click(555, 120)  # OPTIONEN: the saved options are back
        compare(browser, reference, "options_saved")
        kept = browser.js("return Array.from(FS.readFile('/player/data/settings.dat'))")
        with open(os.path.join(player, "data", "settings.dat"), "rb") as f:
            if bytes(kept) != f.read():
                fail("settings.dat in the browser differs from the desktop's: %r" % bytes(kept))
            else:
                print("ok: the saved options are back after a reload, beside a stored record whose time is a number")
        browser.tap(675, 120)  # INFOS, by a finger
        compare(browser, reference, "info")

        browser.key(Keys.F4)  # reading aloud on: the game's texts go to the browser's speech synthesis
        browser.click(99, 120)  # STARTEN
        # the table in the human's turn rests as the menu does, once no input came for three seconds
        if not browser.rest():
            fail("the table in the human's turn still asks for animation frames after ten seconds")
        else:
            before = browser.js("return Module.animationFrames")
            time.sleep(1)
            if browser.js("return Module.animationFrames") != before:
                fail("the resting table still asks for animation frames")
            else:
                print("ok: the table rests in the human's turn")
        log = play_by_keys(browser, 240)
        handed = browser.js("return Module.speech ? Module.speech.handed : []")
        if not any(line.startswith("Der Spieler") for line in handed):
            fail("the moves were not handed to the browser's speech synthesis: %r" % handed[:5])
        else:
            print("ok: reading aloud hands %d texts to the browser's speech synthesis" % len(handed))
        if "Karten zu Beginn: 4" not in log:
            fail("the game was not dealt with the saved 4 cards")
        print("ok: a game played to its end: " + [l for l in log.splitlines() if "gewonnen" in l or "verloren" in l][0])
        sounds = browser.js("return Module.audio ? Module.audio.requested : []")
        if 3 not in sounds and 4 not in sounds:
            fail("neither the win nor the loss sound was asked for: %r" % sounds)
        played = name_a_won_game(browser, log)
        step(games_stored, browser, played)
        step(second_tab_saves, browser, tab_a, tab_b)
        logs = browser.driver.execute_async_script("""
            var done = arguments[arguments.length - 1], create = URL.createObjectURL;
            URL.createObjectURL = function (blob) { blob.text().then(done); return create.call(URL, blob); };
            document.getElementById('logs').click();""")
        games = logs.count("Protokoll Ende")
        if games != played or "=== Protokoll_%d.txt ===" % played not in logs:
            fail("the page's link did not offer the logs of every game: %r" % logs[:200])
        else:
            print("ok: the page's link offers the logs of %d games in one file" % games)
        browser.key(Keys.ESCAPE)
        browser.wait("return document.getElementById('ended').style.display == 'inline'", 5, "the game to end")
        print("ok: Escape ends the game and the page says so")
        step(tab_a_kept, browser, player, played)
        step(second_tab_counts, browser, tab_a, tab_b, played)  # its game writes a log: after tab A's check
        step(stats_after_reload, browser, played + 1)
        step(closed_tab_counts, browser, played + 1)
        browser.driver.quit()

        browser = Browser("http://127.0.0.1:%d/" % port, os.path.join(work, "profile-deals"))
        step(fresh_loads_deal_anew, browser)
        browser.driver.quit()

        # Two screen pixels to a CSS pixel: the canvas takes the page drawn from the sharp pictures.
        browser = Browser("http://127.0.0.1:%d/" % port, os.path.join(work, "profile-sharp"), pixel_ratio=2)
        browser.load()
        browser.wait("return Module.canvas.width == 1600", 20, "the sharp pictures")
        compare(browser, reference, "menu_sharp")
    except Exception as error:  # a broken step is reported like a failed check
        fail("%s: %s" % (type(error).__name__, error))
    finally:
        if browser:
            browser.driver.quit()
        if server:
            server.terminate()
            server.wait()
        if failures:
            print("pages kept in", work)
        else:
            shutil.rmtree(work, ignore_errors=True)
    print("%d passed, %d failed" % (0 if failures else 1, 1 if failures else 0))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
