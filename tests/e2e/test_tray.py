#!/usr/bin/python3
"""On an XEmbed tray: minimising puts the program's icon into the notification area and takes
the window off the screen; a left click on the icon brings it back; a right click opens the
icon's menu at the cursor, whose "Obnoviť" (chosen by mouse, by arrow key and Enter, or by its
access key) brings the window back and removes the icon, and whose "Koniec" ends the program.

usage: test_tray.py PROGRAM ARTIFACT_DIR"""

import subprocess

from common import CAPTION, exit_code, reminder_line, run_e2e, wait_until
from mainwindow import start_window


def visible_windows(desktop, pid):
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                          env=desktop.env, capture_output=True, text=True).stdout.split()


def shown_windows(desktop, pid, main_window):
    """The program's visible windows other than its main window and the tip that hovering the
    icon shows, each with its geometry; a window that closes while it is looked at is left
    out."""
    shown = []
    for window in visible_windows(desktop, pid):
        if window == main_window:
            continue
        try:
            kind = desktop.run(["xprop", "-id", window, "_NET_WM_WINDOW_TYPE"])
            geometry = desktop.window_geometry(window)
        except subprocess.CalledProcessError:
            continue
        if "_NET_WM_WINDOW_TYPE_TOOLTIP" not in kind:
            shown.append((window, geometry))
    return shown


def tray_icon(desktop, pid, main_window):
    """The icon in the tray, as its window and its centre on the screen."""
    for window, (x, y, width, height) in shown_windows(desktop, pid, main_window):
        if width <= 64 and height <= 64:
            return window, (x + width // 2, y + height // 2)
    return None


def popup_menu(desktop, pid, main_window, icon_window):
    """The geometry of the program's open popup menu, its one other window."""
    for window, geometry in shown_windows(desktop, pid, main_window):
        if window != icon_window:
            return geometry
    return None


def item_point(menu, index):
    """The middle of the menu's item: two items, "&Obnoviť" above "&Koniec"."""
    x, y, width, height = menu
    return x + width // 2, y + height * (1 + 2 * index) // 4


def keys(desktop, *names):
    desktop.run(["xdotool", "key", "--delay", "100", *names])


# The ways to choose "Obnoviť" in the open menu.
RESTORE_CHOICES = [
    ("by mouse", lambda desktop, menu: desktop.click(item_point(menu, 0))),
    ("by arrow key and Enter", lambda desktop, menu: keys(desktop, "Down", "Return")),
    ("by its access key", lambda desktop, menu: keys(desktop, "o")),
]


def main(run, desktop, checks):
    workdir = run.workdir(reminders=[reminder_line(30, 4, "Zubár")])
    process, origin, _ = start_window(desktop, run.program, workdir, checks)
    window = origin and desktop.find_window(CAPTION)
    if not window:
        checks.finish()

    def minimise(what):
        desktop.run(["xdotool", "windowminimize", window])
        icon = wait_until(lambda: tray_icon(desktop, process.pid, window), timeout=10)
        checks.true(what + ": an icon appears in the notification area", icon)
        checks.true(what + ": the window is off the screen",
                    window not in visible_windows(desktop, process.pid))
        return icon

    def comes_back(what):
        checks.true(what + " brings the window back", wait_until(
            lambda: window in visible_windows(desktop, process.pid), timeout=10))
        checks.true(what + ": the icon is gone", wait_until(
            lambda: tray_icon(desktop, process.pid, window) is None, timeout=5))
        checks.equal(what + ": the program's exit status while it runs", process.poll(),
                     None)

    def open_menu(what, icon):
        desktop.click(icon[1], 3)
        menu = wait_until(lambda: popup_menu(desktop, process.pid, window, icon[0]), 5)
        checks.true(what + ": a right click opens the icon's menu", menu)
        return menu

    icon = minimise("minimised")
    run.screenshot("tray.png")
    if not icon:
        checks.finish()
    desktop.click(icon[1])
    comes_back("a left click on the icon")

    for how, choose in RESTORE_CHOICES:
        what = "Obnoviť " + how
        icon = minimise(what)
        menu = icon and open_menu(what, icon)
        if not menu:
            checks.finish()
        run.screenshot("tray-menu.png")
        choose(desktop, menu)
        comes_back(what)
        if process.poll() is not None:
            checks.finish()

    icon = minimise("Koniec")
    menu = icon and open_menu("Koniec", icon)
    if menu:
        desktop.click(item_point(menu, 1))
        checks.equal("Koniec from the icon's menu ends the program with code",
                     exit_code(process), 0)


if __name__ == "__main__":
    run_e2e(main)
