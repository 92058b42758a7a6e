#!/usr/bin/python3
"""The demo as a native Wayland client, read by a real assistive-technology
client.

Starts weston with its headless backend (its own runtime folder, no X display
anywhere in the environment), a private D-Bus session bus and the
accessibility bus launcher, runs the demo with QT_QPA_PLATFORM=wayland and
Qt's accessibility bridge on, and reads its window over the accessibility bus
with pyatspi, as the screen-reader test does under X: the frame, the slider,
the three progress bars with their values and value texts. Without a way to
type into a headless compositor, the client then moves the slider through its
accessible value, as an assistive tool may, and reads the bars' new values.

    wayland_atspi.py DEMO_BINARY [OUTPUT_DIR]

Every wait has a deadline, and every process it starts is ended when it
finishes, also on failure or on a signal (the same process handling as
atspi_client.py, which it reuses).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_client import (  # noqa: E402
    Failure, deadline_loop, find_frame, private_session, run_demo_and_client, script_main,
    start_buses, wait_for)

SOCKET = "pd-wayland-0"


def client():
    try:
        import gi

        gi.require_version("Atspi", "2.0")
        import pyatspi  # noqa: F401 (the shared routines use it)
    except (ImportError, ValueError) as e:
        raise Failure("no AT-SPI client library (%s; package python3-pyatspi)" % e)

    def walk(acc, depth, out):
        value = None
        try:
            v = acc.queryValue()
            value = (v.currentValue, v.minimumValue, v.maximumValue)
        except NotImplementedError:
            pass
        node = {"role": acc.getRoleName(), "name": acc.name or "",
                "description": acc.description or "", "value": value, "acc": acc,
                "depth": depth}
        out.append(node)
        if node["role"] == "combo box":
            return out
        for i in range(acc.childCount):
            child = acc.getChildAtIndex(i)
            if child is not None:
                walk(child, depth + 1, out)
        return out

    def show(nodes):
        return "\n".join("%s%s %r%s%s" % (
            "  " * n["depth"], n["role"], n["name"],
            " value=%g [%g..%g]" % n["value"] if n["value"] else "",
            " description=%r" % n["description"] if n["description"] else "") for n in nodes)

    def check_bars(nodes, value, text):
        bars = [n for n in nodes if n["role"] == "progress bar"]
        if len(bars) != 3:
            return False, "%d progress bars" % len(bars)
        for b in bars:
            if b["value"] != (value, 0, 350):
                return False, "progress bar %r value %r" % (b["name"], b["value"])
            if b["description"] != text:
                return False, "progress bar %r description %r" % (b["name"], b["description"])
        return True, "ok"

    frame = deadline_loop(30, "the demo's frame did not appear on the accessibility bus",
                          find_frame)
    nodes = walk(frame, 0, [])
    print("wayland: the tree as read over the accessibility bus:")
    print(show(nodes))
    if nodes[0]["role"] != "frame":
        raise Failure("the window's role is %r, expected 'frame'" % nodes[0]["role"])
    ok, why = check_bars(nodes, 118, "33%")
    if not ok:
        raise Failure(why)
    names = sorted(n["name"] for n in nodes if n["role"] == "progress bar")
    if names != ["TKestroAniProgress", "TKestroProgress", "TKestroProgress"]:
        raise Failure("progress bar names %r" % names)
    boxes = sorted(n["name"] for n in nodes if n["role"] == "check box")
    if boxes != ["Animated", "ShowText", "TextShadow"]:
        raise Failure("check boxes %r" % boxes)
    sliders = [n for n in nodes if n["role"] == "slider"]
    if len(sliders) != 1 or sliders[0]["value"] != (118, 0, 350):
        raise Failure("sliders %r" % [s["value"] for s in sliders])

    sliders[0]["acc"].queryValue().currentValue = 350

    def after_move():
        now = walk(frame, 0, [])
        ok, why = check_bars(now, 350, "100%")
        return (True, now) if ok else (False, why)

    nodes = deadline_loop(10, "the bars did not follow the slider", after_move)
    print("wayland: the tree after the slider was moved to its end:")
    print(show(nodes))


def driver(demo, out):
    with private_session(out, "pd-wayland-", ("weston",)) as (procs, env, runtime):
        procs.start("weston", ["weston", "--backend=headless-backend.so", "--socket=" + SOCKET,
                               "--idle-time=0", "--no-config"], env)
        socket = os.path.join(runtime, SOCKET)
        wait_for("weston did not open its socket %s (see %s/weston.log)" % (socket, out),
                 lambda: os.path.exists(socket), 20)
        env["WAYLAND_DISPLAY"] = SOCKET

        start_buses(procs, env)
        # Wayland only: with no X display in the environment and no other
        # platform named, a demo that shows up on the bus is a Wayland client.
        run_demo_and_client(procs, env, demo, "wayland", os.path.abspath(__file__), out)


if __name__ == "__main__":
    sys.exit(script_main("wayland", __doc__, client, driver))
