#!/usr/bin/python3
"""The program starts as its users see it: the window at 686 x 295 with its caption, and the
four day lists of the faked date filled from the reminder file.

usage: test_startup.py PROGRAM ARTIFACT_DIR"""

import a11y
from common import CAPTION, day_line, reminder_line, run_e2e, start_program, wait_until

REMINDERS = [
    reminder_line(30, 4, "Zubár"),
    reminder_line(1, 5, "Mama"),
    reminder_line(2, 5, "Plyn"),
    reminder_line(3, 5, "Kino"),
    reminder_line(5, 5, "Auto"),
    reminder_line(6, 5, "Servis"),
    reminder_line(29, 4, "Banka"),
    reminder_line(30, 4, "Obed s Ľubošom"),
]

# Friday 30 April 2004.
EXPECTED = {
    "Dnes (D)": [day_line(30, 4, "Obed s Ľubošom", "Piatok"), day_line(30, 4, "Zubár", "Piatok")],
    "Zajtra (Z)": [day_line(1, 5, "Mama", "Sobota")],
    "Pozajtra (P)": [day_line(2, 5, "Plyn", "Nedeľa")],
    "Ostatné (O)": [day_line(3, 5, "Kino", "Pondelok"), day_line(5, 5, "Auto", "Streda")],
}


def main(run, desktop, checks):
    workdir = run.workdir(reminders=REMINDERS)
    process = start_program(desktop, run.program, workdir, "2004-04-30 10:00:00")
    window = desktop.find_window(CAPTION)
    checks.true("the window with the caption appears", window)
    if window:
        _, _, width, height = desktop.window_geometry(window)
        checks.equal("client area", (width, height), (686, 295))
        app = a11y.application(process.pid)
        for name, lines in EXPECTED.items():
            actual = wait_until(lambda: a11y.list_lines(app, name) or None, timeout=5)
            checks.equal(f"lines of {name}", actual, lines)
        checks.equal("weekday panel", "Piatok" in a11y.names(app, "label"), True)
        # Glyph-only buttons read as their hints.
        buttons = a11y.names(app, "push button")
        for name in ("Koniec", "O deň vpred", "O deň späť", "Tlač", "O ..."):
            checks.true(f"a button named {name!r} (buttons: {buttons})", name in buttons)
        run.screenshot("startup.png")
    checks.true("the program is still running", process.poll() is None)


if __name__ == "__main__":
    run_e2e(main)
