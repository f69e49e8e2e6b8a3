#!/usr/bin/python3
"""Minimising puts the program's icon into the notification area and takes the window off the
screen; a left click on the icon brings it back; "Koniec" from the icon's menu ends the program.

usage: test_tray.py PROGRAM ARTIFACT_DIR"""

import os
import subprocess
import sys
import time

from common import (CAPTION, Checks, WorkDir, exit_code, reminder_line, start_program,
                    wait_until)
from desktop import Desktop


def visible_windows(desktop, pid):
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                          env=desktop.env, capture_output=True, text=True).stdout.split()


def tray_icon(desktop, pid, main_window):
    """The program's one visible window other than its main window: the icon in the tray."""
    for window in visible_windows(desktop, pid):
        if window != main_window:
            x, y, width, height = desktop.window_geometry(window)
            if width <= 64 and height <= 64:
                return window, (x + width // 2, y + height // 2)
    return None


def popup_menu(desktop, pid, main_window, icon_window):
    """The geometry of the program's open popup menu, the window that is neither of the others."""
    for window in visible_windows(desktop, pid):
        if window not in (main_window, icon_window):
            return desktop.window_geometry(window)
    return None


def main():
    program, artifacts = sys.argv[1], sys.argv[2]
    os.makedirs(artifacts, exist_ok=True)
    checks = Checks()
    workdir = WorkDir(reminders=[reminder_line(30, 4, "Zubár")])
    try:
        with Desktop() as desktop:
            process = start_program(desktop, program, workdir, "2004-04-30 10:00:00")
            window = desktop.find_window(CAPTION)
            checks.true("the window appears", window)
            if not window:
                checks.finish()
            time.sleep(1.5)

            desktop.run(["xdotool", "windowminimize", window])
            icon = wait_until(lambda: tray_icon(desktop, process.pid, window), timeout=10)
            checks.true("an icon appears in the notification area", icon)
            checks.true("the window is off the screen",
                        window not in visible_windows(desktop, process.pid))
            desktop.screenshot(os.path.join(artifacts, "tray.png"))
            if icon:
                x, y = icon[1]
                desktop.run(["xdotool", "mousemove", str(x), str(y), "click", "1"])
                back = wait_until(lambda: desktop.find_window(CAPTION, timeout=0.2), timeout=10)
                checks.true("a left click on the icon brings the window back", back)
                checks.true("the icon is gone again", wait_until(
                    lambda: tray_icon(desktop, process.pid, window) is None, timeout=5))

                desktop.run(["xdotool", "windowminimize", window])
                icon = wait_until(lambda: tray_icon(desktop, process.pid, window), timeout=10)
                checks.true("the icon comes back on the next minimise", icon)
                if icon:
                    x, y = icon[1]
                    desktop.run(["xdotool", "mousemove", str(x), str(y), "click", "3"])
                    time.sleep(1.0)
                    desktop.screenshot(os.path.join(artifacts, "tray-menu.png"))
                    menu = wait_until(lambda: popup_menu(desktop, process.pid, window, icon[0]), 5)
                    checks.true("the icon's menu opens", menu)
                    if menu:
                        # Two items, "&Obnoviť" above "&Koniec": click the lower one.
                        mx, my, width, height = menu
                        desktop.run(["xdotool", "mousemove", str(mx + width // 2),
                                     str(my + height * 3 // 4), "click", "1"])
                    checks.equal("Koniec from the icon's menu ends the program with code",
                                 exit_code(process), 0)
    finally:
        workdir.remove()
    checks.finish()


if __name__ == "__main__":
    main()
