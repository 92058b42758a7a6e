#!/usr/bin/python3
"""The demo read by a real assistive-technology client.

Starts a private D-Bus session bus, the accessibility bus launcher and an X
server (Xvfb), runs the demo there with Qt's accessibility bridge on, and
reads its accessible tree over the accessibility bus with pyatspi, as a screen
reader does: the frame, the slider, the three progress bars with their values
and value texts. Then presses End and reads the new values, and checks that
the bars announced them.

    atspi_client.py DEMO_BINARY [OUTPUT_DIR]

Every process it starts is ended when it finishes, also on failure or on a
signal: each runs in its own process group, and this script adopts whatever
they leave behind (a child subreaper) and ends that too.
"""

import contextlib
import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time


def window_title():
    """The demo window's title, from the one line that names it."""
    header = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "artgen",
                          "DemoForm.h")
    prefix, suffix = 'inline constexpr char kWindowTitle[] = "', '";'
    with open(header, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith(prefix) and line.endswith(suffix):
                return line[len(prefix):-len(suffix)]
    raise RuntimeError("no window title in " + header)


TITLE = window_title()
APP_NAME = "ProgressDemo"
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
CLIENT_TIMEOUT = 90


class Failure(Exception):
    pass


# ---- the client: runs with the private buses and display in its environment


def deadline_loop(seconds, what, probe):
    """Pumps the client's main loop until probe() is true; fails after
    `seconds` with what it last saw."""
    from gi.repository import GLib

    end = time.monotonic() + seconds
    last = None
    while time.monotonic() < end:
        while GLib.MainContext.default().iteration(False):
            pass
        ok, last = probe()
        if ok:
            return last
        time.sleep(0.1)
    raise Failure("%s (last seen: %s)" % (what, last))


def find_frame():
    """The demo's window among the applications on the accessibility bus."""
    import pyatspi

    desktop = pyatspi.Registry.getDesktop(0)
    apps = []
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None:
            continue
        apps.append(app.name)
        if app.name != APP_NAME:
            continue
        for j in range(app.childCount):
            w = app.getChildAtIndex(j)
            if w is not None and w.name == TITLE:
                return True, w
    return False, "applications %r" % apps


def client():
    try:
        import gi

        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi, GLib

        import pyatspi
    except (ImportError, ValueError) as e:
        raise Failure("no AT-SPI client library (%s; package python3-pyatspi)" % e)


    def value_of(acc):
        try:
            v = acc.queryValue()
        except NotImplementedError:
            return None
        try:
            text = Atspi.Value.get_text(acc) or ""
        except GLib.Error:
            text = ""
        return {
            "value": v.currentValue,
            "min": v.minimumValue,
            "max": v.maximumValue,
            "text": text,
        }

    def walk(acc, depth, out):
        node = {
            "role": acc.getRoleName(),
            "name": acc.name or "",
            "description": acc.description or "",
            "value": value_of(acc),
            "acc": acc,
            "depth": depth,
        }
        out.append(node)
        # A combo box's list and items are Qt's own business.
        if node["role"] == "combo box":
            return out
        for i in range(acc.childCount):
            child = acc.getChildAtIndex(i)
            if child is not None:
                walk(child, depth + 1, out)
        return out

    def show(nodes):
        lines = []
        for n in nodes:
            line = "%s%s %r" % ("  " * n["depth"], n["role"], n["name"])
            v = n["value"]
            if v is not None:
                line += " value=%g [%g..%g]" % (v["value"], v["min"], v["max"])
                if v["text"]:
                    line += " text=%r" % v["text"]
            if n["description"]:
                line += " description=%r" % n["description"]
            lines.append(line)
        return "\n".join(lines)

    def bars_of(nodes):
        return [n for n in nodes if n["role"] == "progress bar"]

    def check_bars(nodes, value, text):
        bars = bars_of(nodes)
        if len(bars) != 3:
            return False, "%d progress bars" % len(bars)
        for b in bars:
            v = b["value"]
            if v is None:
                return False, "progress bar %r without a value" % b["name"]
            if (v["value"], v["min"], v["max"]) != (value, 0, 350):
                return False, "progress bar %r value %g [%g..%g]" % (
                    b["name"], v["value"], v["min"], v["max"])
            if text not in (v["text"], b["description"]):
                return False, "progress bar %r value text %r, description %r" % (
                    b["name"], v["text"], b["description"])
        return True, "ok"

    def slider_of(nodes):
        sliders = [n for n in nodes if n["role"] == "slider"]
        if len(sliders) != 1:
            raise Failure("%d sliders in the tree" % len(sliders))
        return sliders[0]

    frame = deadline_loop(30, "the demo's frame did not appear on the accessibility bus",
                          find_frame)

    nodes = walk(frame, 0, [])
    print("atspi: the tree as read before the key press:")
    print(show(nodes))
    if nodes[0]["role"] != "frame":
        raise Failure("the window's role is %r, expected 'frame'" % nodes[0]["role"])
    ok, why = check_bars(nodes, 118, "33%")
    if not ok:
        raise Failure(why)
    names = sorted(b["name"] for b in bars_of(nodes))
    if names != ["TKestroAniProgress", "TKestroProgress", "TKestroProgress"]:
        raise Failure("progress bar names %r" % names)
    for b in bars_of(nodes):
        if b["acc"].getState().contains(pyatspi.STATE_FOCUSABLE):
            raise Failure("progress bar %r is focusable" % b["name"])
    slider = slider_of(nodes)
    if slider["value"] is None or slider["value"]["value"] != 118:
        raise Failure("slider value %r, expected 118" % slider["value"])
    boxes = sorted(n["name"] for n in nodes if n["role"] == "check box")
    if boxes != ["Animated", "ShowText", "TextShadow"]:
        raise Failure("check boxes %r" % boxes)
    groups = sorted(n["name"] for n in nodes if n["role"] in ("panel", "grouping"))
    if groups != ["TKestroAniProgress", "TKestroProgress"]:
        raise Failure("group boxes %r" % groups)

    # Value-change announcements, as a screen reader listens for them.
    announced = []

    def on_value(event):
        try:
            if event.source.getRoleName() == "progress bar":
                announced.append(event.source.queryValue().currentValue)
        except Exception as e:  # a vanished source is a failure below
            announced.append("error: %s" % e)

    pyatspi.Registry.registerEventListener(on_value, "object:property-change:accessible-value")
    # The application learns of the new listener over the bus; give it a
    # moment before the key press.
    end = time.monotonic() + 1.0
    while time.monotonic() < end:
        GLib.MainContext.default().iteration(False)
        time.sleep(0.05)

    # The user presses End on the focused slider.
    slider["acc"].queryComponent().grabFocus()
    subprocess.run(["xdotool", "search", "--sync", "--name", TITLE, "windowfocus", "--sync"],
                   check=True, timeout=20, stdout=subprocess.DEVNULL)
    deadline_loop(10, "the slider did not take the focus",
                  lambda: (slider["acc"].getState().contains(pyatspi.STATE_FOCUSED), "unfocused"))
    subprocess.run(["xdotool", "key", "End"], check=True, timeout=20)

    def after_end():
        now = walk(frame, 0, [])
        s = slider_of(now)["value"]
        if s is None or s["value"] != 350:
            return False, "slider %r" % s
        ok, why = check_bars(now, 350, "100%")
        return (True, now) if ok else (False, why)

    nodes = deadline_loop(10, "the values after End did not arrive", after_end)
    print("atspi: the tree as read after pressing End:")
    print(show(nodes))
    deadline_loop(5, "the progress bars did not announce their new value",
                  lambda: (announced.count(350) >= 3, announced))
    print("atspi: announced by the progress bars: %r" % announced)
    pyatspi.Registry.deregisterEventListener(on_value, "object:property-change:accessible-value")


# ---- the driver: private buses, X server, the demo, and clean shutdown


class Processes:
    def __init__(self, out):
        self.out = out
        self.procs = []

    def start(self, name, argv, env, **kw):
        log = open(os.path.join(self.out, name + ".log"), "wb")
        p = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, stdout=kw.pop("stdout", log),
                             stderr=log, start_new_session=True, **kw)
        self.procs.append((name, p, log))
        return p

    def stop_all(self):
        # Last started first: the demo before the buses it talks to.
        for name, p, log in reversed(self.procs):
            if p.poll() is None:
                try:
                    os.killpg(p.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
                try:
                    p.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    print("atspi: %s ignored SIGTERM, killing it" % name, file=sys.stderr)
                    os.killpg(p.pid, signal.SIGKILL)
                    p.wait(timeout=5)
            # Anything left in its group (bus-activated services).
            try:
                os.killpg(p.pid, signal.SIGKILL)
            except (ProcessLookupError, PermissionError):
                pass
            log.close()
        self.procs = []
        reap_adopted()


def adopt_orphans():
    """Makes this process the reaper of its descendants' orphans, so that a
    daemon started by one of them cannot outlive the test unseen."""
    PR_SET_CHILD_SUBREAPER = 36
    try:
        ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
    except (OSError, AttributeError):
        pass


def reap_adopted():
    me = os.getpid()
    for _ in range(2):
        kids = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open("/proc/%s/stat" % entry) as f:
                    stat = f.read()
            except OSError:
                continue
            # The command may hold spaces and parentheses: fields follow the last ')'.
            ppid = int(stat[stat.rindex(")") + 2:].split()[1])
            if ppid == me:
                kids.append(int(entry))
        for pid in kids:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        deadline = time.monotonic() + 5
        for pid in kids:
            while time.monotonic() < deadline:
                try:
                    if os.waitpid(pid, os.WNOHANG)[0]:
                        break
                except ChildProcessError:
                    break
                time.sleep(0.05)


def wait_for(what, probe, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if probe():
            return
        time.sleep(0.1)
    raise Failure(what)


def read_line_from_fd(fd, seconds, what):
    end = time.monotonic() + seconds
    data = b""
    os.set_blocking(fd, False)
    while time.monotonic() < end:
        try:
            chunk = os.read(fd, 4096)
        except BlockingIOError:
            chunk = None
        if chunk == b"":
            break
        if chunk:
            data += chunk
            if b"\n" in data:
                return data.split(b"\n", 1)[0].decode().strip()
        time.sleep(0.05)
    raise Failure(what)


def start_buses(procs, env):
    """A private session bus and the accessibility bus on it, both up before
    this returns; env gains the session bus's address."""
    r, w = os.pipe()
    procs.start("session-bus", ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                "--print-address=%d" % w], env, pass_fds=(w,))
    os.close(w)
    env["DBUS_SESSION_BUS_ADDRESS"] = read_line_from_fd(r, 20, "the session bus did not start")
    os.close(r)

    procs.start("a11y-bus", [LAUNCHER, "--launch-immediately"], env)

    def a11y_bus_up():
        p = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                            "/org/a11y/bus", "org.a11y.Bus.GetAddress"], env=env,
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=10)
        return p.returncode == 0 and b"unix:" in p.stdout

    wait_for("the accessibility bus did not come up", a11y_bus_up, 20)


def run_demo_and_client(procs, env, demo, platform, script, out):
    """Runs the demo on the given Qt platform with Qt's accessibility bridge
    on, then `script --client` against it; fails if either fails or the demo
    ends before the client is done."""
    demo_env = dict(env)
    demo_env["QT_QPA_PLATFORM"] = platform
    demo_env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    demo_env.pop("NO_AT_BRIDGE")
    demo_proc = procs.start("demo", [demo], demo_env)

    client_env = dict(env)
    client_env.pop("NO_AT_BRIDGE")
    try:
        c = subprocess.run([sys.executable, script, "--client"],
                           env=client_env, timeout=CLIENT_TIMEOUT, start_new_session=True)
    except subprocess.TimeoutExpired:
        raise Failure("the client did not finish within %d s" % CLIENT_TIMEOUT)
    if demo_proc.poll() is not None:
        raise Failure("the demo exited early with code %d (see %s/demo.log)"
                      % (demo_proc.returncode, out))
    if c.returncode != 0:
        raise Failure("the client failed (logs in %s)" % out)


@contextlib.contextmanager
def private_session(out, prefix, tools):
    """A private runtime folder and an environment cleared of the caller's
    display, buses and Qt settings, with every process started in it ended on
    the way out, also on failure or on a signal. Yields (procs, env, runtime)."""
    for tool in tools + ("dbus-daemon", "dbus-send"):
        if not shutil.which(tool):
            raise Failure("%s is missing (bash tools/setup.sh installs it)" % tool)
    if not os.access(LAUNCHER, os.X_OK):
        raise Failure("%s is missing (package at-spi2-core)" % LAUNCHER)
    os.makedirs(out, exist_ok=True)
    adopt_orphans()
    procs = Processes(out)
    runtime = tempfile.mkdtemp(prefix=prefix)
    os.chmod(runtime, 0o700)

    def on_signal(signum, frame):
        raise Failure("stopped by signal %d" % signum)

    signal.signal(signal.SIGTERM, on_signal)
    signal.signal(signal.SIGINT, on_signal)
    try:
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("DBUS_", "AT_SPI", "QT_", "WAYLAND_", "XDG_SESSION"))
               and k not in ("DISPLAY", "XAUTHORITY")}
        env["XDG_RUNTIME_DIR"] = runtime
        env["HOME"] = runtime
        env["NO_AT_BRIDGE"] = "1"  # no GTK bridge in the helper tools
        yield procs, env, runtime
    finally:
        procs.stop_all()
        shutil.rmtree(runtime, ignore_errors=True)


def script_main(label, doc, client, driver):
    """`SCRIPT DEMO [OUTPUT_DIR]` runs driver(demo, out); `SCRIPT --client`
    runs client() against the session the driver made."""
    if len(sys.argv) >= 2 and sys.argv[1] == "--client":
        try:
            client()
        except Failure as e:
            print("%s: FAIL: %s" % (label, e), file=sys.stderr)
            return 1
        print("%s: client checks passed" % label)
        return 0
    if len(sys.argv) < 2:
        print(doc, file=sys.stderr)
        return 2
    demo = os.path.abspath(sys.argv[1])
    out = (os.path.abspath(sys.argv[2]) if len(sys.argv) > 2
           else tempfile.mkdtemp(prefix="pd-%s-out-" % label))
    try:
        driver(demo, out)
    except Failure as e:
        print("%s: FAIL: %s" % (label, e), file=sys.stderr)
        return 1
    print("%s: passed" % label)
    return 0


def driver(demo, out):
    with private_session(out, "pd-atspi-", ("Xvfb", "xdotool")) as (procs, env, _):
        r, w = os.pipe()
        procs.start("xvfb", ["Xvfb", "-displayfd", str(w), "-screen", "0", "1024x768x24",
                             "-nolisten", "tcp"], env, pass_fds=(w,))
        os.close(w)
        env["DISPLAY"] = ":" + read_line_from_fd(r, 20, "Xvfb did not start")
        os.close(r)

        start_buses(procs, env)
        run_demo_and_client(procs, env, demo, "xcb", os.path.abspath(__file__), out)


if __name__ == "__main__":
    sys.exit(script_main("atspi", __doc__, client, driver))
