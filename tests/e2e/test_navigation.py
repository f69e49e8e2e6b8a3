#!/usr/bin/python3
"""Day stepping as its users do it: the mouse over the banner brings up the command buttons,
a click on "O deň vpred" shows the next day and its lists, two clicks on "O deň späť" the day
before the start.

usage: test_navigation.py PROGRAM ARTIFACT_DIR"""

import os
import sys

import a11y
from common import CAPTION, Checks, WorkDir, day_line, reminder_line, start_program, wait_until
from desktop import Desktop

REMINDERS = [
    reminder_line(29, 4, "Banka"),
    reminder_line(30, 4, "Zubár"),
    reminder_line(1, 5, "Mama"),
    reminder_line(2, 5, "Plyn"),
    reminder_line(3, 5, "Kino"),
    reminder_line(6, 5, "Servis"),
]

LISTS = ("Dnes (D)", "Zajtra (Z)", "Pozajtra (P)", "Ostatné (O)")

# Client-area positions of the bottom strip: the banner, and the centres of the two buttons.
BANNER = (100, 248 + 22)
DAY_FORWARD = (327 + 58 // 2, 248 + 44 // 2)
DAY_BACK = (268 + 58 // 2, 248 + 44 // 2)

# Saturday 1 May 2004, one day after the faked start.
AFTER_FORWARD = {
    "date": "1.5.2004",
    "weekday": "Sobota",
    "Dnes (D)": [day_line(1, 5, "Mama", "Sobota")],
    "Zajtra (Z)": [day_line(2, 5, "Plyn", "Nedeľa")],
    "Pozajtra (P)": [day_line(3, 5, "Kino", "Pondelok")],
    "Ostatné (O)": [day_line(6, 5, "Servis", "Štvrtok")],
}

# Thursday 29 April 2004, after two steps back.
AFTER_BACK = {
    "date": "29.4.2004",
    "weekday": "Štvrtok",
    "Dnes (D)": [day_line(29, 4, "Banka", "Štvrtok")],
    "Zajtra (Z)": [day_line(30, 4, "Zubár", "Piatok")],
    "Pozajtra (P)": [day_line(1, 5, "Mama", "Sobota")],
    "Ostatné (O)": [day_line(2, 5, "Plyn", "Nedeľa"), day_line(3, 5, "Kino", "Pondelok")],
}


def click_at(desktop, origin, point):
    desktop.run(["xdotool", "mousemove", str(origin[0] + point[0]), str(origin[1] + point[1]),
                 "click", "1"])


def check_view(checks, app, expected, when):
    shown = wait_until(lambda: expected["date"] in a11y.names(app, "label"), timeout=5)
    checks.true(f"{when}: the date panel shows {expected['date']}", shown)
    checks.true(f"{when}: the weekday panel shows {expected['weekday']}",
                expected["weekday"] in a11y.names(app, "label"))
    for name in LISTS:
        lines = wait_until(lambda: a11y.list_lines(app, name) == expected[name], timeout=5)
        checks.true(f"{when}: lines of {name}", lines)
        if not lines:
            checks.equal(f"{when}: lines of {name}", a11y.list_lines(app, name), expected[name])


def main():
    program, artifacts = sys.argv[1], sys.argv[2]
    os.makedirs(artifacts, exist_ok=True)
    checks = Checks()
    workdir = WorkDir(reminders=REMINDERS)
    try:
        with Desktop() as desktop:
            process = start_program(desktop, program, workdir, "2004-04-30 10:00:00")
            window = desktop.find_window(CAPTION)
            checks.true("the window with the caption appears", window)
            if window:
                x, y, _, _ = desktop.window_geometry(window)
                origin = (x, y)
                app = a11y.application(process.pid)
                wait_until(lambda: a11y.list_lines(app, "Dnes (D)") or None, timeout=5)

                desktop.run(["xdotool", "mousemove", str(x + BANNER[0]), str(y + BANNER[1])])
                forward = wait_until(
                    lambda: (node := a11y.find(app, "push button", "O deň vpred"))
                    and a11y.showing(node), timeout=5)
                checks.true("the banner gives way to the command buttons", forward)

                click_at(desktop, origin, DAY_FORWARD)
                check_view(checks, app, AFTER_FORWARD, "one day forward")
                desktop.screenshot(os.path.join(artifacts, "navigation-forward.png"))

                click_at(desktop, origin, DAY_BACK)
                wait_until(lambda: "30.4.2004" in a11y.names(app, "label"), timeout=5)
                click_at(desktop, origin, DAY_BACK)
                check_view(checks, app, AFTER_BACK, "two days back")
                desktop.screenshot(os.path.join(artifacts, "navigation-back.png"))
            checks.true("the program is still running", process.poll() is None)
    finally:
        workdir.remove()
    checks.finish()


if __name__ == "__main__":
    main()
