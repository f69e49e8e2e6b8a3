#!/usr/bin/python3
"""Day stepping as its users do it: the mouse over the banner brings up the command buttons,
a click on "O deň vpred" shows the next day and its lists, two clicks on "O deň späť" the day
before the start.

usage: test_navigation.py PROGRAM ARTIFACT_DIR"""

import a11y
from common import day_line, reminder_line, run_e2e, wait_until
from mainwindow import click_at, show_command_buttons, start_window

REMINDERS = [
    reminder_line(29, 4, "Banka"),
    reminder_line(30, 4, "Zubár"),
    reminder_line(1, 5, "Mama"),
    reminder_line(2, 5, "Plyn"),
    reminder_line(3, 5, "Kino"),
    reminder_line(6, 5, "Servis"),
]

LISTS = ("Dnes (D)", "Zajtra (Z)", "Pozajtra (P)", "Ostatné (O)")

# Client-area positions of the centres of the two buttons.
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


def main(run, desktop, checks):
    workdir = run.workdir(reminders=REMINDERS)
    process, origin, app = start_window(desktop, run.program, workdir, checks)
    if origin:
        checks.true("the banner gives way to the command buttons",
                    show_command_buttons(desktop, app, origin, "O deň vpred"))

        click_at(desktop, origin, DAY_FORWARD)
        check_view(checks, app, AFTER_FORWARD, "one day forward")
        run.screenshot("navigation-forward.png")

        click_at(desktop, origin, DAY_BACK)
        wait_until(lambda: "30.4.2004" in a11y.names(app, "label"), timeout=5)
        click_at(desktop, origin, DAY_BACK)
        check_view(checks, app, AFTER_BACK, "two days back")
        run.screenshot("navigation-back.png")
    checks.true("the program is still running", process.poll() is None)


if __name__ == "__main__":
    run_e2e(main)
