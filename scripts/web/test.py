#!/usr/bin/env python3
"""The browser tests (`make web-test`): build/web served on 127.0.0.1 and played in Debian's
headless chromium, driven over the DevTools protocol (scripts/web/cdp.py).

Each check prints one line; any failure exits 1 with what went wrong. Screenshots go to
build/web-test/.
"""
import os
import struct
import subprocess
import sys
import tempfile
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
WEB = os.path.join(ROOT, "build", "web")
SHOTS = os.path.join(ROOT, "build", "web-test")
DATA = "/home/web_user/.local/share/duskhouse"
failures = []


def check(ok, what, detail=""):
    print(("ok   " if ok else "FAIL ") + what + (f": {detail}" if detail and not ok else ""))
    if not ok:
        failures.append(what)
    return ok


def read_png(path):
    """(width, height, rows of RGBA bytes) of an 8-bit, non-interlaced PNG (chromium's)."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, w, h, ctype = 8, b"", 0, 0, 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and ctype in (2, 6), "8-bit RGB or RGBA only"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    bpp = 4 if ctype == 6 else 3
    raw, stride, rows, prev = zlib.decompress(idat), w * bpp, [], bytearray(w * bpp)
    for y in range(h):
        ft, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if ft == 1:
                line[i] = (line[i] + a) & 255
            elif ft == 2:
                line[i] = (line[i] + b) & 255
            elif ft == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif ft == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line) if bpp == 4 else bytes(
            sum(([line[i], line[i + 1], line[i + 2], 255] for i in range(0, stride, 3)), [])))
        prev = line
    return w, h, rows


def ink_rows(rows, x0, x1, y0, y1, bright=150):
    """How many rows of the box have text-like strokes: several bright pixels on dark."""
    count = 0
    for y in range(y0, y1):
        r = rows[y]
        lit = sum(1 for x in range(x0, x1) if max(r[4 * x], r[4 * x + 1], r[4 * x + 2]) >= bright)
        count += 3 <= lit < (x1 - x0) // 2
    return count


def red_rows(rows, x0, x1, y0, y1):
    """How many rows of the box hold the menu's red (button frames, the title)."""
    def red(r, x):
        return r[4 * x] >= 90 and r[4 * x] >= 3 * max(r[4 * x + 1], r[4 * x + 2])
    return sum(1 for y in range(y0, y1) if any(red(rows[y], x) for x in range(x0, x1)))


def data_files(page):
    """{path: text} of the player's data folder as the game sees it."""
    return page.evaluate(f"""(function() {{
      var out = {{}};
      (function walk(dir) {{
        FS.readdir(dir).forEach(function(name) {{
          if (name === '.' || name === '..') return;
          var path = dir + '/' + name, st = FS.stat(path);
          if (FS.isDir(st.mode)) walk(path); else out[path.slice({len(DATA) + 1})] = FS.readFile(path, {{encoding: 'utf8'}});
        }});
      }})('{DATA}');
      return out;
    }})()""")


def load(page, url, settle):
    page.navigate(url)
    if not page.wait_for("window.Module && Module.calledRun ? 1 : 0", 30):
        return False
    page.b.pump(settle)
    page._take_events()
    return True


def game_errors(page):
    # The game's own error lines go to stderr, which the page shows as warnings.
    return page.errors + [t for level, t in page.console if t.startswith("error:")]


def run_route(page, base, route, seconds):
    start = time.monotonic()
    page.navigate(f"{base}?seed=1&host=record&route={route}")
    code = page.wait_for("typeof window.duskhouseExit === 'number' ? String(window.duskhouseExit) : ''", seconds)
    passed = [t for _, t in page.console if t.startswith("autoplay:")]
    check(code == "0", f"route {route} plays through in the browser ({time.monotonic() - start:.0f} s)",
          f"exit {code}; {' | '.join(passed)[:300]}")
    check(not game_errors(page), f"route {route}: no console error", "; ".join(game_errors(page))[:500])
    return page.evaluate("window.duskhouseHostCalls")


def main():
    if not os.path.isfile(os.path.join(WEB, "index.html")):
        sys.exit("web-test: no build/web (make web)")
    os.makedirs(SHOTS, exist_ok=True)
    server = subprocess.Popen([sys.executable, os.path.join(ROOT, "scripts/web/serve.py"),
                               "--port", "0", "--dir", WEB], stdout=subprocess.PIPE, text=True)
    try:
        base = server.stdout.readline().split()[-1]
        profile = tempfile.mkdtemp(prefix="duskhouse-web-test-")
        with cdp.Browser(size=(1280, 720), profile=profile) as b:
            # 1. A fresh visit plays the menu route; the main menu's host hooks are called.
            page = b.new_page()
            calls = run_route(page, base, "menu_to_chapter1", 120)
            names = [c[0] for c in calls]
            for hook in ("SetPolicy", "SetMoreGame", "SetZhuXiao", "SetEmail"):
                check(hook in names, f"the main menu calls the host's {hook}", f"calls: {names}")
            page.wait_for("Module.duskhouseStorage && !Module.duskhouseStorage.busy && Module.duskhouseStorage.flushes > 0 ? 1 : 0", 10)
            saved = data_files(page)
            check(bool(saved), "the visit leaves saves in IndexedDB", "data folder empty")

            # 2. A second visit finds them before its first scene; past the consent (a tap, as
            # a player's), the main menu.
            page = b.new_page()
            check(load(page, f"{base}?seed=1", 6), "the page loads and the game starts")
            found = data_files(page)
            check(bool(saved) and found == saved, "a second visit finds the first visit's saves",
                  f"first {sorted(saved)}, then {sorted(found)}")
            # The consent panel first: its 同意 button sits at (800, 600) of the 1280x720 page.
            page.click(800, 600)
            page.b.pump(3)
            shot = os.path.join(SHOTS, "main_menu.png")
            page.screenshot(shot)
            w, h, rows = read_png(shot)
            check((w, h) == (1280, 720), "the canvas fills the 1280x720 page", f"{w}x{h}")
            # The title (big red characters above the buttons), the column of red-framed
            # buttons (the consent panel has none) and white labels inside them.
            title = red_rows(rows, 450, 830, 30, 140)
            frames = red_rows(rows, 474, 482, 210, 655)
            labels = ink_rows(rows, 600, 730, 210, 655)
            check(title >= 60 and frames >= 300 and labels >= 80,
                  "the main menu shows its title and its buttons' Chinese labels",
                  f"{title} title rows, {frames} button-frame rows, {labels} label rows ({shot})")
            check(not game_errors(page), "no console error on the main menu", "; ".join(game_errors(page))[:500])

            # 3. A chapter-1 route: the granny's catch asks the host for its ads.
            page = b.new_page()
            calls = run_route(page, base, "chapter1_catch_classic", 240)
            ads = [c for c in calls if "AD" in c[0].upper()]
            check(bool(ads), "the catch asks the host for an ad", f"calls: {[c[0] for c in calls]}")
    finally:
        server.terminate()
        server.wait()
    if failures:
        print(f"web-test: {len(failures)} failed")
        return 1
    print("web-test: all passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
