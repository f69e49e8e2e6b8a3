#!/usr/bin/python3
"""Wake-ups of the idle reminder window: its context switches over a stretch of time, with the
window shown and with it minimised into the tray.

usage: bench/wakeups.py [PROGRAM ...] [--seconds 60] [--settle 5]

Each program (by default build-release/window/kvetolik) runs on a private Xvfb desktop with a
window manager and an XEmbed tray, at a faked date on which a reminder is due, so that the window
stays open. After it has settled, the voluntary and involuntary context switches of its main
thread and of all its threads are read from /proc at the start and at the end of the stretch;
then the window is minimised into the tray and the same is counted again.
"""

import argparse
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

from common import CAPTION, WorkDir, reminder_line, start_program, wait_until  # noqa: E402
from desktop import Desktop  # noqa: E402
from wakeups import per_second  # noqa: E402


def tray_icon_shown(desktop, pid, window):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                           env=desktop.env, capture_output=True, text=True).stdout.split()
    return [w for w in found if w != window] or None


def measure(program, seconds, settle):
    workdir = WorkDir(reminders=[reminder_line(30, 4, "Zubár"), reminder_line(1, 5, "Máj")])
    try:
        with Desktop() as desktop:
            # Nobody reads the window's accessibility tree here, as on most desktops.
            for name in ("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_ACCESSIBILITY"):
                desktop.env.pop(name, None)
            process = start_program(desktop, program, workdir, "2004-04-30 10:00:00")
            window = desktop.find_window(CAPTION)
            if not window:
                sys.exit(f"{program}: no window")
            time.sleep(settle)
            shown = per_second(process.pid, seconds)
            desktop.run(["xdotool", "windowminimize", window])
            if not wait_until(lambda: tray_icon_shown(desktop, process.pid, window), 10):
                sys.exit(f"{program}: no icon in the tray")
            time.sleep(settle)
            tray = per_second(process.pid, seconds)
            process.kill()
            process.wait()
            return shown, tray
    finally:
        workdir.remove()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    build = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build-release")
    parser.add_argument("programs", nargs="*",
                        default=[os.path.join(build, "window", "kvetolik")])
    parser.add_argument("--seconds", type=float, default=60.0)
    parser.add_argument("--settle", type=float, default=5.0)
    args = parser.parse_args()
    print(f"context switches a second over {args.seconds:g} s: main thread, all threads")
    for program in args.programs:
        shown, tray = measure(os.path.realpath(program), args.seconds, args.settle)
        print(f"{program}\n  shown {shown[0]:6.2f} {shown[1]:6.2f}   "
              f"in the tray {tray[0]:6.2f} {tray[1]:6.2f}", flush=True)


if __name__ == "__main__":
    main()
