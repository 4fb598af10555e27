"""A small DevTools-protocol client for Debian's chromium, over --remote-debugging-pipe (no
websocket library, no browser download). Used by scripts/web/test.py.

    with Browser(size=(1280, 720)) as b:
        page = b.new_page()
        page.navigate("http://127.0.0.1:8080/")
        page.evaluate("1 + 1")
"""
import base64
import json
import os
import select
import shutil
import subprocess
import tempfile
import time

FLAGS = [
    "--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--no-default-browser-check", "--mute-audio",
    # WebGL 2 on the CPU: without a GPU only SwiftShader draws, and chromium asks for it by name.
    "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    # A tab in the background would be throttled; the tests watch frames.
    "--disable-renderer-backgrounding", "--disable-background-timer-throttling",
    "--disable-backgrounding-occluded-windows",
    "--autoplay-policy=no-user-gesture-required",
]


class CdpError(RuntimeError):
    pass


class Browser:
    def __init__(self, size=(1280, 720), binary="/usr/bin/chromium", profile=None, extra=()):
        self.size = size
        self.binary = binary
        self.own_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="duskhouse-chromium-")
        self.extra = list(extra)
        self.proc = None
        self.next_id = 0
        self.buffer = b""
        self.events = []  # (sessionId, method, params) not yet taken

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.close()

    def start(self):
        to_chrome_r, to_chrome_w = os.pipe()
        from_chrome_r, from_chrome_w = os.pipe()
        args = [self.binary] + FLAGS + self.extra + [
            f"--user-data-dir={self.profile}", f"--window-size={self.size[0]},{self.size[1]}",
            "--remote-debugging-pipe", "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # chromium's sandbox refuses to run as root

        def child_fds():
            # Chromium reads commands on fd 3 and answers on fd 4. Copies first, in case a
            # pipe end already sits on 3 or 4.
            r, w = os.dup(to_chrome_r), os.dup(from_chrome_w)
            os.dup2(r, 3)
            os.dup2(w, 4)

        self.proc = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL, preexec_fn=child_fds,
                                     pass_fds=(3, 4))
        os.close(to_chrome_r)
        os.close(from_chrome_w)
        self.wfd, self.rfd = to_chrome_w, from_chrome_r

    def close(self):
        if self.proc:
            try:
                self.send("Browser.close", timeout=5)
            except Exception:
                pass
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
            os.close(self.wfd)
            os.close(self.rfd)
            self.proc = None
        if self.own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)

    def _read_message(self, deadline):
        while b"\0" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            ready, _, _ = select.select([self.rfd], [], [], left)
            if not ready:
                return None
            chunk = os.read(self.rfd, 1 << 20)
            if not chunk:
                raise CdpError("chromium closed the DevTools pipe")
            self.buffer += chunk
        raw, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(raw)

    def send(self, method, params=None, session=None, timeout=30):
        self.next_id += 1
        msg = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            msg["sessionId"] = session
        os.write(self.wfd, json.dumps(msg).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            m = self._read_message(deadline)
            if m is None:
                raise CdpError(f"{method}: no answer in {timeout} s")
            if m.get("id") == self.next_id:
                if "error" in m:
                    raise CdpError(f"{method}: {m['error']}")
                return m.get("result", {})
            if "method" in m:
                self.events.append((m.get("sessionId"), m["method"], m.get("params", {})))

    def pump(self, seconds):
        """Reads events for `seconds`."""
        deadline = time.monotonic() + seconds
        while True:
            m = self._read_message(deadline)
            if m is None:
                return
            if "method" in m:
                self.events.append((m.get("sessionId"), m["method"], m.get("params", {})))

    def new_page(self):
        target = self.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        return Page(self, session, target)


class Page:
    def __init__(self, browser, session, target):
        self.b = browser
        self.session = session
        self.target = target
        self.console = []  # (level, text)
        self.errors = []   # console errors, uncaught exceptions, failed loads
        for domain in ("Runtime", "Page", "Log", "Network"):
            self.send(f"{domain}.enable")
        w, h = browser.size
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": w, "height": h, "deviceScaleFactor": 1, "mobile": False})

    def send(self, method, params=None, timeout=30):
        r = self.b.send(method, params, self.session, timeout)
        self._take_events()
        return r

    def _take_events(self):
        kept = []
        for session, method, p in self.b.events:
            if session != self.session:
                kept.append((session, method, p))
                continue
            if method == "Runtime.consoleAPICalled":
                text = " ".join(str(a.get("value", a.get("description", ""))) for a in p.get("args", []))
                self.console.append((p.get("type"), text))
                if p.get("type") in ("error", "assert"):
                    self.errors.append("console.error: " + text)
            elif method == "Runtime.exceptionThrown":
                d = p.get("exceptionDetails", {})
                frames = d.get("stackTrace", {}).get("callFrames", [])[:12]
                where = " <- ".join(f.get("functionName") or "?" for f in frames)
                self.errors.append("exception: " + d.get("exception", {}).get("description", d.get("text", ""))
                                   + (f" at {where}" if where else ""))
            elif method == "Log.entryAdded":
                e = p.get("entry", {})
                if e.get("level") == "error":
                    self.errors.append(f"log ({e.get('source')}): {e.get('text')} {e.get('url', '')}")
            elif method == "Network.loadingFailed":
                if not p.get("canceled"):
                    self.errors.append(f"load failed: {p.get('errorText')}")
        self.b.events = kept

    def navigate(self, url):
        self.send("Page.navigate", {"url": url})

    def evaluate(self, expression, timeout=30):
        r = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                           "awaitPromise": True}, timeout)
        if "exceptionDetails" in r:
            raise CdpError(f"evaluate {expression!r}: {r['exceptionDetails'].get('text')}")
        return r.get("result", {}).get("value")

    def wait_for(self, expression, timeout, poll=0.25):
        """Polls `expression` until it is truthy; returns its value, or None after `timeout`."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            v = self.evaluate(expression)
            if v:
                return v
            self.b.pump(poll)
            self._take_events()
        return None

    def click(self, x, y):
        """A left click at page pixel (x, y), pressed and released."""
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left",
                                                   "buttons": 1 if kind == "mousePressed" else 0,
                                                   "clickCount": 1})
            self.b.pump(0.1)

    def screenshot(self, path):
        data = self.send("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))
