#!/usr/bin/python3
"""Review and search as their users meet them: "Prezeraj a maž" slides the whole list in, two
lines are marked with the mouse and deleted, "Späť" writes the file; "Nájdi" with "cernik"
lists the reminders with Čerňík and Cernik in red.

usage: test_review.py PROGRAM ARTIFACT_DIR"""

import subprocess

import pyatspi

import a11y
from common import reminder_line, run_e2e, wait_until
from mainwindow import click_at, show_command_buttons, start_window

REMINDERS = [
    reminder_line(30, 4, "Zubár"),
    reminder_line(1, 5, "Mama"),
    reminder_line(2, 5, "Čerňík Ján"),
    reminder_line(3, 5, "Kino"),
    reminder_line(10, 6, "Cernikova ulica"),
    reminder_line(24, 12, "Vianoce"),
]
# The master list's order, as start-up sorts it.
MASTER = [REMINDERS[1], REMINDERS[2], REMINDERS[3], REMINDERS[4], REMINDERS[5], REMINDERS[0]]
DELETED = [reminder_line(1, 5, "Mama"), reminder_line(3, 5, "Kino")]
KEPT = [line for line in MASTER if line not in DELETED]
FOUND = [reminder_line(2, 5, "Čerňík Ján"), reminder_line(10, 6, "Cernikova ulica")]

# Client-area positions of the centres of two command buttons.
REVIEW = (544 + 41 // 2, 248 + 44 // 2)
FIND = (424 + 33 // 2, 248 + 44 // 2)
# The others list, where the results are shown.
OTHERS = (0, 144, 585, 81)


def click_node(desktop, node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    desktop.run(["xdotool", "mousemove", str(box.x + box.width // 2),
                 str(box.y + box.height // 2), "click", "1"])


def master_list(app):
    """The check list of all reminders, once it is on the screen with its lines."""
    node = a11y.find(app, "list", "Všetky pripomienky")
    return node if node is not None and a11y.showing(node) and node.childCount > 0 else None


def checked_lines(node):
    lines = []
    for i in range(node.childCount):
        item = node.getChildAtIndex(i)
        if item.getState().contains(pyatspi.STATE_CHECKED):
            lines.append(item.name)
    return lines


def red_pixels(path, origin_in_shot, area):
    """How many pixels of the area of the screenshot are red (text is smoothed, so shades of
    red count)."""
    x, y, width, height = area
    crop = f"{width}x{height}+{origin_in_shot[0] + x}+{origin_in_shot[1] + y}"
    histogram = subprocess.run(["convert", path, "-crop", crop, "-format", "%c", "histogram:info:-"],
                               check=True, capture_output=True, text=True).stdout
    red = 0
    for line in histogram.splitlines():
        count, colour = line.split(":", 1)
        r, g, b = (int(value) for value in colour.split("(")[1].split(")")[0].split(",")[:3])
        if r >= 128 and g < 40 and b < 40:
            red += int(count)
    return red


def main(run, desktop, checks):
    workdir = run.workdir(reminders=REMINDERS)
    process, origin, app = start_window(desktop, run.program, workdir, checks)
    if origin:
        y = origin[1]
        checks.true("the banner gives way to the command buttons",
                    show_command_buttons(desktop, app, origin, "Prezeraj a maž"))
        click_at(desktop, origin, REVIEW)

        # The slide ends with the master list at the top of the window and the day
        # lists out of it to the left, where nobody sees them.
        def slide_ended():
            node = master_list(app)
            others = a11y.find(app, "list", "Ostatné (O)")
            return node if node is not None and others is not None \
                and node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).y == y + 2 \
                and not a11y.showing(others) else None
        listed = wait_until(slide_ended, timeout=10)
        checks.true("the master list slides into view", listed)
        run.screenshot("review-slide-end.png")
        if listed:
            lines = [listed.getChildAtIndex(i).name for i in range(listed.childCount)]
            checks.equal("the master list holds every reminder", lines, MASTER)
            # The check box sits at the left end of each line.
            for line in DELETED:
                item = listed.getChildAtIndex(MASTER.index(line))
                box = item.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                desktop.run(["xdotool", "mousemove", str(box.x + 10),
                             str(box.y + box.height // 2), "click", "1"])
            marked = wait_until(lambda: checked_lines(listed) == DELETED, timeout=5)
            checks.equal("the two lines are marked", checked_lines(listed), DELETED)
            run.screenshot("review-marked.png")
            delete = a11y.find(app, "push button", "Vymazať označené")
            checks.true("the delete button is enabled", delete is not None
                        and delete.getState().contains(pyatspi.STATE_ENABLED))
            if marked and delete is not None:
                click_node(desktop, delete)
                wait_until(lambda: listed.childCount == len(KEPT), timeout=5)
                checks.equal("the marked lines are gone",
                             [listed.getChildAtIndex(i).name
                              for i in range(listed.childCount)], KEPT)
                run.screenshot("review-deleted.png")
                checks.equal("the file is not written before leaving",
                             workdir.read("DATA", "PAMATAJ.ANO"),
                             "".join(line + "\r\n" for line in MASTER).encode("cp1250"))
            back = [node for node in a11y.walk(app)
                    if node.getRoleName() == "push button" and node.name == "Späť"
                    and a11y.showing(node)]
            checks.equal("one Späť is in view", len(back), 1)
            if back:
                click_node(desktop, back[0])
                written = wait_until(
                    lambda: workdir.read("DATA", "PAMATAJ.ANO")
                    == "".join(line + "\r\n" for line in KEPT).encode("cp1250"),
                    timeout=5)
                checks.true("leaving writes the remaining reminders", written)
                checks.true("the master list goes away",
                            wait_until(lambda: master_list(app) is None, timeout=5))

        # The search, from the banner's command buttons.
        checks.true("the banner gives way to the command buttons again",
                    show_command_buttons(desktop, app, origin, "Nájdi"))
        click_at(desktop, origin, FIND)
        wait_until(lambda: a11y.find(app, "label", "Hľadaný text") is not None
                   and a11y.showing(a11y.find(app, "label", "Hľadaný text")), timeout=5)
        desktop.run(["xdotool", "type", "--delay", "20", "cernik"])
        desktop.run(["xdotool", "key", "Return"])
        found = wait_until(lambda: a11y.list_lines(app, "Ostatné (O)") == FOUND,
                           timeout=5)
        checks.equal("the results", a11y.list_lines(app, "Ostatné (O)"), FOUND)
        shot = run.screenshot("search-results.png")
        if found:
            checks.true("the results are red", red_pixels(shot, origin, OTHERS) > 50)
    checks.true("the program is still running", process.poll() is None)


if __name__ == "__main__":
    run_e2e(main)
