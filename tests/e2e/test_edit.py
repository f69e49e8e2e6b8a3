#!/usr/bin/python3
"""Editing and deleting as their users do it: a double-click on a Tomorrow line opens its
reminder in the bottom strip, the text is changed on the keyboard and Enter saves it; then a
line of the day after is selected with a click and Delete takes exactly its reminder out of the
file, though a reminder of the same text stands on another day.

usage: test_edit.py PROGRAM ARTIFACT_DIR"""

import pyatspi

import a11y
import keyboard
from common import day_line, reminder_line, run_e2e, wait_until
from mainwindow import start_window

# Friday 30 April 2004: Tomorrow is 1 May, the day after 2 May.
REMINDERS = [
    reminder_line(30, 4, "Zubár"),
    reminder_line(1, 5, "Mama"),
    reminder_line(1, 5, "Zubár"),
    reminder_line(2, 5, "Zubár"),
]
# The master list's order, as start-up sorts it.
MASTER = [REMINDERS[1], REMINDERS[2], REMINDERS[3], REMINDERS[0]]
ADDED = " a otec, kúpiť kvety"
EDITED = [reminder_line(1, 5, "Mama" + ADDED)] + MASTER[1:]
DELETED = [line for line in EDITED if line != reminder_line(2, 5, "Zubár")]
TOMORROW = [day_line(1, 5, "Mama" + ADDED, "Sobota"), day_line(1, 5, "Zubár", "Sobota")]


def file_of(lines):
    return "".join(line + "\r\n" for line in lines).encode("cp1250")


def centre_of(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return str(box.x + box.width // 2), str(box.y + box.height // 2)


def line_node(app, list_name, text):
    node = a11y.find(app, "list", list_name)
    for i in range(node.childCount):
        item = node.getChildAtIndex(i)
        if item.name == text:
            return item
    return None


def edit_box(app, text):
    """The one-line box in view that holds the text."""
    for node in a11y.walk(app):
        if node.getRoleName() == "text" and a11y.showing(node) \
                and node.queryText().getText(0, -1) == text:
            return node
    return None


def main(run, desktop, checks):
    workdir = run.workdir(reminders=REMINDERS)
    process, origin, app = start_window(desktop, run.program, workdir, checks)
    if origin:
        mama = line_node(app, "Zajtra (Z)", day_line(1, 5, "Mama", "Sobota"))
        checks.true("the Tomorrow list shows Mama", mama)
        if mama:
            x, y = centre_of(mama)
            desktop.run(["xdotool", "mousemove", x, y, "click", "--repeat", "2",
                         "--delay", "80", "1"])
            box = wait_until(lambda: edit_box(app, reminder_line(1, 5, "Mama")),
                             timeout=5)
            checks.true("the double-click opens the stored line", box)
            run.screenshot("edit-opened.png")
            if box:
                desktop.run(["xdotool", "key", "End"])
                keyboard.type_text(desktop, ADDED)
                typed = wait_until(
                    lambda: box.queryText().getText(0, -1)
                    == reminder_line(1, 5, "Mama" + ADDED), timeout=5)
                checks.true("the text is changed", typed)
                run.screenshot("edit-typed.png")
                desktop.run(["xdotool", "key", "Return"])
                saved = wait_until(
                    lambda: workdir.read("DATA", "PAMATAJ.ANO") == file_of(EDITED),
                    timeout=5)
                checks.equal("the file after the edit",
                             workdir.read("DATA", "PAMATAJ.ANO"), file_of(EDITED))
                listed = wait_until(
                    lambda: a11y.list_lines(app, "Zajtra (Z)") == TOMORROW, timeout=5)
                checks.equal("the Tomorrow list after the edit",
                             a11y.list_lines(app, "Zajtra (Z)"), TOMORROW)
                checks.true("the edit box is gone", not a11y.showing(box))
                run.screenshot("edit-saved.png")

                if saved and listed:
                    zubar = line_node(app, "Pozajtra (P)",
                                      day_line(2, 5, "Zubár", "Nedeľa"))
                    checks.true("the day after shows Zubár", zubar)
                    if zubar:
                        x, y = centre_of(zubar)
                        desktop.run(["xdotool", "mousemove", x, y, "click", "1"])
                        wait_until(lambda: zubar.getState().contains(
                            pyatspi.STATE_SELECTED), timeout=5)
                        desktop.run(["xdotool", "key", "Delete"])
                        wait_until(
                            lambda: workdir.read("DATA", "PAMATAJ.ANO")
                            == file_of(DELETED), timeout=5)
                        checks.equal("the file after the delete",
                                     workdir.read("DATA", "PAMATAJ.ANO"),
                                     file_of(DELETED))
                        checks.equal("the day after is empty",
                                     a11y.list_lines(app, "Pozajtra (P)"), [])
                        checks.equal("Tomorrow keeps its Zubár",
                                     a11y.list_lines(app, "Zajtra (Z)"), TOMORROW)
                        run.screenshot("deleted.png")
    checks.true("the program is still running", process.poll() is None)


if __name__ == "__main__":
    run_e2e(main)
