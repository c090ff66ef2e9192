#!/usr/bin/python3
"""measure.py -- what the web build weighs and how fast it starts: the gzip size of what the first frame
needs and of what comes after it, the first frame's time after the page began to load (median of five
fresh loads from a local server), and the processor time all of the browser's processes use in ten
seconds of a resting menu.

usage: measure.py SITE_FOLDER
"""
import gzip
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser_play import Browser, free_port  # noqa: E402


def gzipped(paths):
    return sum(len(gzip.compress(open(p, "rb").read(), 9)) for p in paths)


def folder(site, sub):
    path = os.path.join(site, sub)
    return [os.path.join(path, n) for n in sorted(os.listdir(path))]


def descendants(root):
    children = {}
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            ppid = int(open("/proc/%s/stat" % pid).read().rsplit(")", 1)[1].split()[1])
        except OSError:
            continue
        children.setdefault(ppid, []).append(int(pid))
    found, todo = [], [root]
    while todo:
        pid = todo.pop()
        found.append(pid)
        todo.extend(children.get(pid, []))
    return found


def cpu_seconds(pids):
    total = 0
    for pid in pids:
        try:
            fields = open("/proc/%d/stat" % pid).read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])
        except OSError:
            pass
    return total / os.sysconf("SC_CLK_TCK")


def main():
    site = sys.argv[1]
    first = [os.path.join(site, n) for n in ("index.html", "game.js", "game.wasm", "game.data")]
    print("first frame needs (HTML, JS, WASM, packed pictures): %d bytes with gzip" % gzipped(first))
    print("after it, the sounds: %d bytes with gzip" % gzipped(folder(site, "data/sounds")))
    print("after it, when a view is large, the sharp pictures: %d bytes with gzip"
          % gzipped(folder(site, "data/images/2x")))
    port = free_port()
    server = subprocess.Popen(["/usr/bin/python3", "-m", "http.server", str(port), "--bind", "127.0.0.1",
                               "--directory", site], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(0.5)
    try:
        times = []
        for _ in range(5):
            with tempfile.TemporaryDirectory() as profile:
                browser = Browser("http://127.0.0.1:%d/" % port, profile)
                times.append(browser.load())
                if len(times) == 5:
                    browser.rest()
                    time.sleep(5)  # the silent audio context is suspended 4 s after the last sound
                    pids = descendants(browser.driver.service.process.pid)
                    before = cpu_seconds(pids)
                    time.sleep(10)
                    print("resting menu: %.2f s of processor time in 10 s, all browser processes"
                          % (cpu_seconds(pids) - before))
                browser.driver.quit()
        with tempfile.TemporaryDirectory() as profile:
            browser = Browser("about:blank", profile)
            browser.driver.get("about:blank")
            time.sleep(2)
            pids = descendants(browser.driver.service.process.pid)
            before = cpu_seconds(pids)
            time.sleep(10)
            print("an empty page, for comparison: %.2f s of processor time in 10 s" % (cpu_seconds(pids) - before))
            browser.driver.quit()
        print("first frame after the page began to load: median %.0f ms, all %s"
              % (statistics.median(times), ", ".join("%.0f" % t for t in times)))
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
