#!/usr/bin/python3
"""The window with the keyboard alone, from the start of the program, as a screen reader user
works it: a reminder is added with Slovak letters, found again without its accents, edited and
saved; the view steps a day forward and back, goes to a date and back to today; review deletes
a marked line; the print menu opens and is cancelled; the about panel opens and closes; Esc
ends the program. After each change the file's bytes are read back, and what the lists show is
read through the accessibility tree.

usage: test_keyboard.py PROGRAM ARTIFACT_DIR"""

import os

import a11y
import keyboard
from common import CAPTION, day_line, exit_code, reminder_line, run_e2e, wait_until
from mainwindow import start_window

# Friday 30 April 2004.
REMINDERS = [
    reminder_line(30, 4, "Zubár"),
    reminder_line(1, 5, "Mama"),
    reminder_line(4, 5, "Kino"),
    reminder_line(24, 12, "Vianoce"),
]
ADDED = "Kúpiť čerstvé ľalie"
EDITED = ADDED + " a ruže"
TODAY = "Dnes (D)"
TOMORROW = "Zajtra (Z)"
OTHERS = "Ostatné (O)"
# Generous: the machine may be busy; each wait ends as soon as the window is there.
WAIT = 15


def file_of(lines):
    return "".join(line + "\r\n" for line in lines).encode("cp1250")


def sorted_master(lines):
    """The master list's order for these lines: by day, then month, then text, as start-up
    sorts (a blank before a digit)."""
    return sorted(lines, key=lambda line: line.replace(" ", "\x00"))


class Session:
    def __init__(self, desktop, checks, app, workdir, artifacts):
        self.desktop = desktop
        self.checks = checks
        self.app = app
        self.workdir = workdir
        self.artifacts = artifacts

    def keys(self, *names):
        self.desktop.run(["xdotool", "key", "--delay", "120", *names])

    def type(self, text):
        keyboard.type_text(self.desktop, text)

    def shot(self, name):
        self.desktop.screenshot(os.path.join(self.artifacts, f"keyboard-{name}.png"))

    def expect(self, what, condition):
        value = wait_until(condition, timeout=WAIT)
        self.checks.true(what, value)
        return value

    def showing(self, role, name):
        return a11y.showing_node(self.app, role, name)

    def focused(self, role, name):
        """Waits until the control of that role and name has the focus."""
        return self.expect(f"the focus is on the {role} {name!r}", lambda: (
            (node := a11y.focused(self.app)) is not None and node.getRoleName() == role
            and node.name == name))

    def file_is(self, what, lines):
        self.expect(what, lambda: self.workdir.read("DATA", "PAMATAJ.ANO") == file_of(lines))
        self.checks.equal(what, self.workdir.read("DATA", "PAMATAJ.ANO"), file_of(lines))

    def lines_are(self, what, name, lines):
        self.expect(what, lambda: a11y.list_lines(self.app, name) == lines)
        self.checks.equal(what, a11y.list_lines(self.app, name), lines)

    def date_shown(self, text):
        return self.expect(f"the date panel shows {text}", lambda: self.showing("label", text))


def walk(session):
    s = session
    master = sorted_master(REMINDERS)
    s.focused("push button", "Koniec")

    # A new reminder for today: the boxes hold today's date, the message is typed and Enter
    # saves it; Esc closes the strip.
    s.keys("ctrl+n")
    if not s.focused("text", "Deň"):
        return
    s.keys("Tab", "Tab")
    s.focused("text", "Správa")
    s.type(ADDED)
    s.keys("Return")
    master = sorted_master(master + [reminder_line(30, 4, ADDED)])
    s.file_is("the new reminder is saved", master)
    s.lines_are("Today shows it", TODAY,
                [day_line(30, 4, ADDED, "Piatok"), day_line(30, 4, "Zubár", "Piatok")])
    s.shot("added")
    s.keys("Escape")
    s.expect("Esc closes the new reminder", lambda: s.showing("text", "Správa") is None)

    # Found without its accents: the results fill the others list.
    s.keys("ctrl+f")
    if not s.focused("text", "Hľadaný text"):
        return
    s.keys("ctrl+a")
    s.type("lalie")
    s.keys("Return")
    s.lines_are("the search finds it", OTHERS, [reminder_line(30, 4, ADDED)])
    s.shot("found")

    # F6 goes through the lists to the results; Enter opens the found line.
    s.keys("F6", "F6", "F6", "F6")
    s.focused("list item", reminder_line(30, 4, ADDED))
    s.keys("Return")
    if not s.focused("text", "Edit"):
        return
    s.keys("End")
    s.type(" a ruže")
    s.keys("Return")
    master = sorted_master([line for line in master if ADDED not in line]
                           + [reminder_line(30, 4, EDITED)])
    # The edited entry keeps its place in the file until the list is sorted again.
    s.expect("the edit is saved", lambda: EDITED.encode("cp1250") in
             s.workdir.read("DATA", "PAMATAJ.ANO"))
    s.checks.equal("the file after the edit", sorted(s.workdir.read("DATA", "PAMATAJ.ANO")
                                                      .decode("cp1250").split("\r\n")[:-1]),
                   sorted(master))
    s.lines_are("the search runs again with the edited line", OTHERS,
                [reminder_line(30, 4, EDITED)])
    s.keys("Escape")
    s.expect("Esc ends the search", lambda: s.showing("text", "Hľadaný text") is None)

    # A day forward and back.
    s.keys("alt+Right")
    s.date_shown("1.5.2004")
    s.lines_are("Today is Saturday's", TODAY, [day_line(1, 5, "Mama", "Sobota")])
    s.keys("alt+Left")
    s.date_shown("30.4.2004")
    s.lines_are("Today is Friday's again", TODAY,
                [day_line(30, 4, EDITED, "Piatok"), day_line(30, 4, "Zubár", "Piatok")])

    # To a date and back to today.
    s.keys("ctrl+g")
    if not s.focused("text", "Deň"):
        return
    s.keys("ctrl+a")
    s.type("24")
    s.keys("Tab", "ctrl+a")
    s.type("12")
    s.keys("Return")
    s.date_shown("24.12.2004")
    s.lines_are("Christmas Eve's list", TODAY, [day_line(24, 12, "Vianoce", "Piatok")])
    s.keys("Escape", "alt+Home")
    s.lines_are("back to today", TODAY,
                [day_line(30, 4, EDITED, "Piatok"), day_line(30, 4, "Zubár", "Piatok")])
    s.lines_are("tomorrow's list", TOMORROW, [day_line(1, 5, "Mama", "Sobota")])

    # Review: a line marked with Space is deleted, and leaving with Esc writes the file.
    s.keys("ctrl+r")
    s.expect("the review list slides in and the day lists out", lambda:
             s.showing("list", "Všetky pripomienky") and s.showing("list", OTHERS) is None)
    s.keys("F6")
    s.focused("list item", master[0])
    kino = master.index(reminder_line(4, 5, "Kino"))
    s.keys(*["Down"] * kino)
    s.focused("list item", reminder_line(4, 5, "Kino"))
    s.keys("space")
    s.expect("one line is marked", lambda: (node := s.showing("label", "Počet označených"))
             and a11y.text_of(node) == "1")
    s.keys("alt+v")
    s.expect("the marked line leaves the list", lambda: reminder_line(4, 5, "Kino")
             not in a11y.list_lines(s.app, "Všetky pripomienky"))
    s.shot("review-deleted")
    s.keys("Escape")
    master = [line for line in master if line != reminder_line(4, 5, "Kino")]
    s.expect("leaving review writes the file", lambda: b"Kino" not in
             s.workdir.read("DATA", "PAMATAJ.ANO"))
    s.checks.equal("the file after review", sorted(s.workdir.read("DATA", "PAMATAJ.ANO")
                                                    .decode("cp1250").split("\r\n")[:-1]),
                   sorted(master))
    s.expect("the day lists are back", lambda: s.showing("list", TODAY))

    # The print menu opens with its items for a screen reader, and Esc cancels it.
    s.keys("ctrl+p")
    menu = s.expect("the print menu opens", lambda: s.showing("popup menu", ""))
    if menu:
        items = [menu.getChildAtIndex(i).name for i in range(menu.childCount)]
        s.checks.equal("the print menu's items", items,
                       ["Dnes D", "Zajtra Z", "Pozajtra P", "Ostatné O", "DZP", "DZPO", "Všetko"])
        s.focused("menu item", "Dnes D")
        s.shot("print-menu")
    s.keys("Escape")
    s.expect("Esc closes the print menu", lambda: s.showing("popup menu", "") is None)

    # About, closed with Esc.
    s.keys("F1")
    s.expect("the about panel opens", lambda: s.showing("dialog", "O programe"))
    s.focused("push button", "OK")
    s.keys("Escape")
    s.expect("Esc closes it", lambda: s.showing("dialog", "O programe") is None)
    s.checks.equal("nothing changed the file meanwhile", sorted(
        s.workdir.read("DATA", "PAMATAJ.ANO").decode("cp1250").split("\r\n")[:-1]),
        sorted(master))
    return True


def main(run, desktop, checks):
    workdir = run.workdir(reminders=REMINDERS)
    process, origin, app = start_window(desktop, run.program, workdir, checks)
    if origin:
        window = desktop.find_window(CAPTION)
        # The window manager gives a new window the focus; the keys go there.
        checks.true("the window has the keyboard focus", wait_until(
            lambda: desktop.run(["xdotool", "getactivewindow"]).strip() == window,
            timeout=WAIT))
        session = Session(desktop, checks, app, workdir, run.artifacts)
        if walk(session):
            session.keys("Escape")
            checks.equal("Esc ends the program with code", exit_code(process, WAIT), 0)


if __name__ == "__main__":
    run_e2e(main)
