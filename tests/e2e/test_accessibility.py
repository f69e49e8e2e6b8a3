#!/usr/bin/python3
"""What a screen reader hears, mode by mode: the window is walked through every mode with the
keyboard, and in each the accessibility tree must hold no control in view that takes the focus
without a name, no two controls in view of one role and name that their descriptions do not
tell apart, and no open menu without its items. The print menu, a list's menu, the exit panel
and the notification-area icon's menu are walked as well.

usage: test_accessibility.py PROGRAM ARTIFACT_DIR"""

import os

import a11y
from common import CAPTION, reminder_line, run_e2e, wait_until
from mainwindow import start_window
from test_tray import tray_icon

# Friday 30 April 2004, with a line in each list.
REMINDERS = [
    reminder_line(30, 4, "Zubár"),
    reminder_line(1, 5, "Mama"),
    reminder_line(2, 5, "Plyn"),
    reminder_line(4, 5, "Kino"),
    reminder_line(24, 12, "Vianoce"),
]
WAIT = 15


class Audit:
    def __init__(self, desktop, checks, app, artifacts):
        self.desktop = desktop
        self.checks = checks
        self.app = app
        self.artifacts = artifacts
        self.modes = []

    def keys(self, *names):
        self.desktop.run(["xdotool", "key", "--delay", "120", *names])

    def showing(self, role, name):
        return a11y.showing_node(self.app, role, name)

    def reach(self, mode, condition):
        """Waits until the mode shows, then audits what is in view."""
        reached = wait_until(condition, timeout=WAIT)
        self.checks.true(f"{mode}: the mode opens", reached)
        if not reached:
            return False
        self.modes.append(mode)
        self.desktop.screenshot(os.path.join(self.artifacts, f"a11y-{len(self.modes):02d}.png"))
        for fault in a11y.audit(self.app):
            self.checks.true(f"{mode}: {fault}", False)
        return True

    def gone(self, what, condition):
        self.checks.true(what, wait_until(condition, timeout=WAIT))


def walk_window(a):
    a.reach("normal, with the banner", lambda: a.showing("list", "Dnes (D)")
            and a.showing("push button", "Koniec"))
    a.keys("alt+Right")
    a.reach("normal, with the command buttons", lambda: a.showing("push button", "O deň vpred"))
    a.keys("alt+Left")

    a.keys("ctrl+n")
    a.reach("new reminder", lambda: a.showing("text", "Správa") and a.showing("combo box", "Deň"))
    a.keys("Escape")
    a.gone("new reminder closes", lambda: a.showing("text", "Správa") is None)

    a.keys("ctrl+g")
    a.reach("date entry", lambda: a.showing("combo box", "Rok"))
    a.keys("ctrl+m")
    a.reach("month view", lambda: a.showing("combo box", "Mesiac")
            and a.showing("combo box", "Rok") is None)
    a.keys("Return")
    a.reach("month listed", lambda: (node := a.showing("label", "Počet nájdených"))
            and a11y.text_of(node) == "1")
    a.keys("Escape")
    a.gone("month view closes", lambda: a.showing("combo box", "Mesiac") is None)

    a.keys("F6", "Return")
    a.reach("edit", lambda: a.showing("text", "Edit"))
    a.keys("Escape")
    a.gone("edit closes", lambda: a.showing("text", "Edit") is None)

    a.keys("ctrl+f")
    a.reach("search", lambda: a.showing("text", "Hľadaný text"))
    a.keys("ctrl+a", "k", "i", "n", "o", "Return")
    a.reach("search results", lambda: a11y.list_lines(a.app, "Ostatné (O)")
            == [reminder_line(4, 5, "Kino")])
    a.keys("F6", "F6", "F6", "F6", "Return")
    a.reach("edit of a search result", lambda: a.showing("text", "Edit"))
    a.keys("Escape")
    a.gone("Späť leaves the edit and the search", lambda: a.showing("text", "Edit") is None
           and a.showing("text", "Hľadaný text") is None)

    a.keys("ctrl+r")
    a.reach("review", lambda: a.showing("list", "Všetky pripomienky")
            and a.showing("list", "Ostatné (O)") is None)
    a.keys("ctrl+f")
    a.reach("search in review", lambda: a.showing("text", "Hľadaný text"))
    a.keys("F6", "Return")
    # Both Späť buttons are in view: the edit's and the review's.
    a.reach("edit in review", lambda: a.showing("text", "Edit"))
    a.keys("Escape")
    a.gone("the edit closes", lambda: a.showing("text", "Edit") is None)
    a.keys("Escape")
    a.gone("review closes", lambda: a.showing("list", "Dnes (D)"))

    a.keys("F1")
    a.reach("about panel", lambda: a.showing("dialog", "O programe"))
    a.keys("Escape")
    a.gone("the about panel closes", lambda: a.showing("dialog", "O programe") is None)

    a.keys("ctrl+p")
    a.reach("print menu", lambda: a.showing("popup menu", ""))
    a.keys("Escape")
    a.gone("the print menu closes", lambda: a.showing("popup menu", "") is None)

    a.keys("F6", "Menu")
    a.reach("the Today list's menu", lambda: a.showing("popup menu", ""))
    a.keys("Escape")
    a.gone("the list's menu closes", lambda: a.showing("popup menu", "") is None)


def main(run, desktop, checks):
    walked = []
    workdirs = [run.workdir(reminders=REMINDERS),
                run.workdir(reminders=[reminder_line(24, 12, "Vianoce")])]
    process, origin, app = start_window(desktop, run.program, workdirs[0], checks)
    if origin:
        audit = Audit(desktop, checks, app, run.artifacts)
        try:
            walk_window(audit)
        except Exception as error:  # the program ended, or its tree went away
            checks.true(f"the walk goes on after {audit.modes[-1:]} ({error})", False)
            checks.finish()

        # The notification-area icon's menu, with the window out of sight.
        window = desktop.find_window(CAPTION)
        desktop.run(["xdotool", "windowminimize", window])
        icon = wait_until(lambda: tray_icon(desktop, process.pid, window), timeout=WAIT)
        checks.true("the icon comes into the notification area", icon)
        if icon:
            desktop.click(icon[1], 3)
            audit.reach("the icon's menu", lambda: audit.showing("popup menu", ""))
            audit.keys("Escape")
        walked += audit.modes
    process.terminate()
    process.wait(timeout=WAIT)

    # Nothing due: the exit panel counts down; Nie keeps the program.
    process, origin, app = start_window(desktop, run.program, workdirs[1], checks)
    if origin:
        audit = Audit(desktop, checks, app, run.artifacts)
        audit.reach("exit panel", lambda: (node := audit.showing(
            "dialog", "Ukončenie Kvetolíka")) and a11y.text_of(node).isdigit())
        audit.keys("Escape")
        audit.gone("Nie closes the exit panel", lambda: audit.showing(
            "dialog", "Ukončenie Kvetolíka") is None)
        walked += audit.modes
    print("audited:", ", ".join(walked))


if __name__ == "__main__":
    run_e2e(main)
