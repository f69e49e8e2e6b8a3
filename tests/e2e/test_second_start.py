#!/usr/bin/python3
"""A second start on the same reminders brings the running window back and ends with code 0:
out of the notification area, or out of the task bar when it was minimised there. No second
window opens.

usage: test_second_start.py PROGRAM ARTIFACT_DIR"""

import subprocess
import time

from common import CAPTION, exit_code, reminder_line, run_e2e, start_program, wait_until
from test_tray import tray_icon, visible_windows

# Settings "1 1" minimise into the notification area, "1 0" into the task bar.
CASES = [("tray", "1 1"), ("minimised", "1 0")]


def active_window(desktop):
    return subprocess.run(["xdotool", "getactivewindow"], env=desktop.env, capture_output=True,
                          text=True).stdout.strip()


def main(run, desktop, checks):
    for name, settings in CASES:
        workdir = run.workdir(reminders=[reminder_line(30, 4, "Zubár")], settings=settings)
        first = start_program(desktop, run.program, workdir, "2004-04-30 10:00:00")
        window = desktop.find_window(CAPTION)
        checks.true(f"{name}: the window appears", window)
        if not window:
            continue
        time.sleep(1.5)
        desktop.run(["xdotool", "windowminimize", window])
        checks.true(f"{name}: the window leaves the screen", wait_until(
            lambda: window not in visible_windows(desktop, first.pid), timeout=10))
        if name == "tray":
            checks.true(f"{name}: an icon appears in the notification area", wait_until(
                lambda: tray_icon(desktop, first.pid, window), timeout=10))

        second = start_program(desktop, run.program, workdir, "2004-04-30 10:00:00")
        checks.equal(f"{name}: the second start ends with code", exit_code(second), 0)
        checks.true(f"{name}: the window is back on the screen", wait_until(
            lambda: window in visible_windows(desktop, first.pid), timeout=10))
        checks.true(f"{name}: it is the active window",
                    wait_until(lambda: active_window(desktop) == window, timeout=5))
        if name == "tray":
            checks.true(f"{name}: the icon is gone", wait_until(
                lambda: tray_icon(desktop, first.pid, window) is None, timeout=5))
        windows = subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--name", f"^{CAPTION}$"],
            env=desktop.env, capture_output=True, text=True).stdout.split()
        checks.equal(f"{name}: windows with the caption", windows, [window])
        run.screenshot(f"second-start-{name}.png")
        checks.true(f"{name}: the first window still runs", first.poll() is None)
        first.terminate()
        first.wait(timeout=10)


if __name__ == "__main__":
    run_e2e(main)
