#!/usr/bin/python3
"""A new reminder as its users add one: the mouse over the banner brings up the command
buttons, "Napíš nový odkaz" opens the boxes with today's date, Tab twice reaches the message
box, the message is typed with Slovak letters on the keyboard and Enter saves it. The file then
holds the line in Windows-1250 and the Today list shows it.

usage: test_new_reminder.py PROGRAM ARTIFACT_DIR"""

import a11y
import keyboard
from common import CAPTION, day_line, reminder_line, run_e2e, start_program, wait_until

MESSAGE = "Ďakovať Ľubke za čučoriedky"

REMINDERS = [reminder_line(30, 4, "Zubár"), reminder_line(1, 5, "Mama")]

# Friday 30 April 2004. The new line takes its sorted place: a blank before a digit, and Ď
# after D but before Z.
FILE = "".join(line + "\r\n" for line in [reminder_line(1, 5, "Mama"),
                                           reminder_line(30, 4, MESSAGE),
                                           reminder_line(30, 4, "Zubár")]).encode("cp1250")
TODAY = [day_line(30, 4, MESSAGE, "Piatok"), day_line(30, 4, "Zubár", "Piatok")]

BANNER = (100, 248 + 22)
NEW_REMINDER = (499 + 41 // 2, 248 + 44 // 2)

MESSAGE_BOX = "Správa"


def text_of(node):
    return node.queryText().getText(0, -1)


def main(run, desktop, checks):
    workdir = run.workdir(reminders=REMINDERS)
    process = start_program(desktop, run.program, workdir, "2004-04-30 10:00:00")
    window = desktop.find_window(CAPTION)
    checks.true("the window with the caption appears", window)
    if window:
        x, y, _, _ = desktop.window_geometry(window)
        app = a11y.application(process.pid)
        wait_until(lambda: a11y.list_lines(app, "Dnes (D)") or None, timeout=5)

        desktop.run(["xdotool", "mousemove", str(x + BANNER[0]), str(y + BANNER[1])])
        button = wait_until(
            lambda: (node := a11y.find(app, "push button", "Napíš nový odkaz"))
            and a11y.showing(node) and node, timeout=5)
        checks.true("the banner gives way to the command buttons", button)
        desktop.run(["xdotool", "mousemove", str(x + NEW_REMINDER[0]),
                     str(y + NEW_REMINDER[1]), "click", "1"])
        box = wait_until(lambda: (node := a11y.find(app, "text", MESSAGE_BOX))
                         and a11y.showing(node) and node, timeout=5)
        checks.true("the message box opens", box)
        if box:
            # From the day box past the month box into the message.
            desktop.run(["xdotool", "key", "--delay", "100", "Tab", "Tab"])
            keyboard.type_text(desktop, MESSAGE)
            typed = wait_until(lambda: text_of(box) == MESSAGE, timeout=5)
            checks.equal("the typed message", text_of(box), MESSAGE)
            run.screenshot("new-reminder-typed.png")
            if typed:
                desktop.run(["xdotool", "key", "Return"])
                saved = wait_until(
                    lambda: workdir.read("DATA", "PAMATAJ.ANO") == FILE, timeout=5)
                checks.equal("the reminder file", workdir.read("DATA", "PAMATAJ.ANO"),
                             FILE)
                lines = wait_until(lambda: a11y.list_lines(app, "Dnes (D)") == TODAY,
                                   timeout=5)
                checks.true(f"the Today list: {a11y.list_lines(app, 'Dnes (D)')}",
                            lines)
                checks.equal("the message box after the save", text_of(box), "")
                checks.true("the mode stays open", a11y.showing(box))
                run.screenshot("new-reminder-saved.png")
                checks.true("saved", saved)
    checks.true("the program is still running", process.poll() is None)


if __name__ == "__main__":
    run_e2e(main)
