#!/usr/bin/python3
"""Pictures of the window in every mode, to hold one build against another: a change meant to
leave what the window shows as it was must leave every picture pixel for pixel the same.

usage: mode_shots.py shoot PROGRAM OUTDIR [DISPLAY]
       mode_shots.py compare DIR DIR

shoot runs the program under a private desktop at a date and time that stand still (so the clock
shows one time), walks through the modes, entering and leaving each, and keeps the window's
client area of each step as OUTDIR/NN-step.png. A step whose window holds a blinking text cursor
is shot several times; every picture that differs is kept (step.png, step.2.png), and
OUTDIR/signatures.txt lists the pixel signatures of each step. compare says of every step of the
two runs whether the pictures are the same, and ends with 1 when one is not."""

import os
import subprocess
import sys
import time

import pyatspi

import a11y
from common import CAPTION, WorkDir, reminder_line, wait_until
from desktop import Desktop

# Friday 30 April 2004, with lines in all four day lists, June for the month view and one line
# that the search finds.
REMINDERS = [
    reminder_line(8, 4, "Osmy"),
    reminder_line(29, 4, "Banka"),
    reminder_line(30, 4, "Zubár"),
    reminder_line(1, 5, "Mama"),
    reminder_line(2, 5, "Plyn"),
    reminder_line(4, 5, "Kino"),
    reminder_line(30, 6, "Jún koniec"),
    reminder_line(24, 12, "Vianoce"),
]
# A time that stands still: the clock panel shows it in every picture.
FROZEN_TIME = "2004-04-30 10:00:00"

# Client-area centres of the buttons the walk presses (positions and sizes of the form).
def centre(left, top, width, height):
    return (left + width // 2, top + height // 2)


BANNER = (100, 270)
GO_TO_DATE = centre(388, 248, 33, 44)
MONTH = centre(184, 256, 41, 33)
OK = centre(234, 248, 31, 22)
BACK = centre(234, 270, 31, 22)
NEW_REMINDER = centre(499, 248, 41, 44)
CANCEL = centre(648, 248, 35, 44)
FIND = centre(424, 248, 33, 44)
REVIEW = centre(544, 248, 41, 44)
LEAVE_REVIEW = centre(592, 248, 92, 44)
ABOUT = centre(592, 200, 92, 41)
NO = (152 + 168 + 97 // 2, 72 + 72 + 33 // 2)
# Where the mouse waits while a picture is taken: off the window, so no button is lit and no
# tooltip lies over it.
AWAY = (900, 600)

# Enough pictures, a quarter of a second apart, to catch a text cursor on and off.
BURST = 6
BURST_SECONDS = 0.25


class Walk:
    def __init__(self, desktop, outdir):
        self.desktop = desktop
        self.outdir = outdir
        self.step = 0
        self.signatures = []
        self.window = None
        self.origin = None
        self.app = None

    def start(self, program, workdir):
        env = dict(self.desktop.env)
        # Without "@" the faked time stands still; the timers run on the real monotonic clock.
        env["FAKETIME"] = FROZEN_TIME
        env["FAKETIME_DONT_FAKE_MONOTONIC"] = "1"
        env["LD_PRELOAD"] = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"
        log = open(os.path.join(workdir.path, "program.log"), "wb")
        process = subprocess.Popen([program], cwd=workdir.path, env=env, stdout=log,
                                   stderr=log)
        self.desktop.processes.append(process)
        self.window = self.desktop.find_window(CAPTION)
        if not self.window:
            raise RuntimeError("the window did not appear")
        x, y, _, _ = self.desktop.window_geometry(self.window)
        self.origin = (x, y)
        self.app = a11y.application(process.pid)
        return process

    def move(self, point):
        self.desktop.run(["xdotool", "mousemove", str(self.origin[0] + point[0]),
                          str(self.origin[1] + point[1])])

    def click(self, point, count=1):
        self.desktop.run(["xdotool", "mousemove", str(self.origin[0] + point[0]),
                          str(self.origin[1] + point[1]), "click", "--repeat", str(count),
                          "--delay", "80", "1"])

    def click_node(self, node, count=1):
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        self.click((box.x + box.width // 2 - self.origin[0],
                    box.y + box.height // 2 - self.origin[1]), count)

    def away(self):
        self.desktop.run(["xdotool", "mousemove", str(AWAY[0]), str(AWAY[1])])

    def showing(self, role, name):
        return a11y.showing_node(self.app, role, name) is not None

    def about_ok(self):
        """The about panel's OK in view: a button, or a label in builds before it was one."""
        for node in a11y.walk(self.app):
            if node.name == "OK" and node.getRoleName() in ("push button", "label") \
                    and a11y.showing(node) and node.parent.getRoleName() in ("dialog", "label"):
                return node
        return None

    def countdown_shows(self, count):
        """The exit panel's countdown: the text of its dialog, or in builds before it was
        one, its name."""
        if self.showing("label", count):
            return True
        node = a11y.find(self.app, "dialog", "Ukončenie Kvetolíka")
        return node is not None and a11y.showing(node) \
            and node.queryText().getText(0, -1) == count

    def wait_showing(self, role, name, shown=True):
        if not wait_until(lambda: self.showing(role, name) == shown, timeout=10):
            raise RuntimeError(f"{role} {name!r} {'never showed' if shown else 'stayed'}")

    def shoot(self, name, burst=BURST, ready=None):
        """The client area of the window, shot until the burst is over; the distinct
        pictures are kept. ready, when given, is waited for just before the first picture."""
        self.away()
        time.sleep(0.5)
        if ready is not None and not wait_until(ready, timeout=10, interval=0.02):
            raise RuntimeError(f"{name}: the window did not get ready")
        self.step += 1
        base = os.path.join(self.outdir, f"{self.step:02d}-{name}")
        seen = []
        for i in range(burst):
            path = f"{base}.shot{i}.png"
            self.desktop.run(["import", "-window", self.window, path])
            signature = self.desktop.run(["identify", "-format", "%#", path]).strip()
            if signature in seen:
                os.remove(path)
            else:
                seen.append(signature)
                kept = f"{base}.png" if len(seen) == 1 else f"{base}.{len(seen)}.png"
                os.replace(path, kept)
            time.sleep(BURST_SECONDS)
        self.signatures.append(f"{self.step:02d}-{name} {' '.join(sorted(seen))}")


def today_line(app):
    node = a11y.find(app, "list", "Dnes (D)")
    return node.getChildAtIndex(0) if node is not None and node.childCount else None


def walk_modes(walk):
    walk.shoot("normal-banner")
    walk.move(BANNER)
    walk.wait_showing("push button", "Choď na dátum")
    walk.shoot("normal-buttons")

    walk.click(GO_TO_DATE)
    walk.wait_showing("push button", "Zobraz mesiac")
    walk.shoot("date-entry")
    walk.click(MONTH)
    walk.wait_showing("push button", "Zobraz mesiac", shown=False)
    walk.shoot("month-view")
    walk.click(OK)
    time.sleep(0.5)
    walk.shoot("month-listed")
    walk.click(BACK)
    walk.wait_showing("push button", "OK", shown=False)
    walk.shoot("month-view-left")

    walk.click(NEW_REMINDER)
    walk.wait_showing("push button", "Zruš")
    walk.shoot("new-reminder")
    walk.click(CANCEL)
    walk.wait_showing("push button", "Zruš", shown=False)
    walk.shoot("new-reminder-left")

    walk.move(BANNER)
    walk.wait_showing("push button", "Choď na dátum")
    walk.click_node(today_line(walk.app), count=2)
    walk.wait_showing("push button", "OK")
    walk.shoot("edit")
    walk.click(BACK)
    walk.wait_showing("push button", "OK", shown=False)
    walk.shoot("edit-left")

    walk.click(FIND)
    walk.wait_showing("push button", "OK")
    walk.shoot("search")
    walk.desktop.run(["xdotool", "key", "ctrl+a", "BackSpace", "z", "u", "b", "Return"])
    time.sleep(0.5)
    walk.shoot("search-results")
    walk.click(BACK)
    walk.wait_showing("push button", "OK", shown=False)
    walk.shoot("search-left")

    walk.click(REVIEW)
    walk.wait_showing("push button", "Označ všetky")
    time.sleep(1.0)  # the slide
    walk.shoot("review")
    walk.click(LEAVE_REVIEW)
    walk.wait_showing("push button", "Označ všetky", shown=False)
    walk.shoot("review-left")

    walk.click(ABOUT)
    if not wait_until(walk.about_ok, timeout=10):
        raise RuntimeError("the about panel's OK never showed")
    walk.shoot("about")
    walk.click_node(walk.about_ok())
    if not wait_until(lambda: walk.about_ok() is None, timeout=10):
        raise RuntimeError("the about panel stayed")
    walk.shoot("about-left")


def walk_exit_panel(walk):
    walk.wait_showing("label", "Ukončenie Kvetolíka")
    # The panel counts down once a second: it is shot once, at one count, which must still
    # stand after the picture.
    count = "3"
    walk.shoot("exit-panel", burst=1, ready=lambda: walk.countdown_shows(count))
    if not walk.countdown_shows(count):
        raise RuntimeError("the count changed while the exit panel was shot")
    walk.click(NO)
    walk.wait_showing("label", "Ukončenie Kvetolíka", shown=False)
    walk.shoot("exit-panel-left")


def shoot(program, outdir, display):
    os.makedirs(outdir, exist_ok=True)
    with Desktop(display=display) as desktop:
        walk = Walk(desktop, outdir)
        workdir = WorkDir(reminders=REMINDERS)
        try:
            process = walk.start(program, workdir)
            walk_modes(walk)
            process.terminate()
            process.wait(timeout=10)
        finally:
            workdir.remove()
        # Nothing due: the exit panel opens and counts down; "Nie" keeps the program.
        workdir = WorkDir(reminders=[reminder_line(24, 12, "Vianoce")])
        try:
            process = walk.start(program, workdir)
            walk_exit_panel(walk)
            process.terminate()
            process.wait(timeout=10)
        finally:
            workdir.remove()
    with open(os.path.join(outdir, "signatures.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(walk.signatures) + "\n")


def read_signatures(directory):
    with open(os.path.join(directory, "signatures.txt"), encoding="utf-8") as f:
        return dict(line.split(" ", 1) for line in f.read().splitlines() if line)


def compare(first, second):
    a, b = read_signatures(first), read_signatures(second)
    differ = False
    for step in sorted(set(a) | set(b)):
        same = step in a and step in b and a[step] == b[step]
        differ = differ or not same
        print(f"{step}: {'identical' if same else 'DIFFERENT'}")
    return 1 if differ else 0


def main():
    if len(sys.argv) >= 4 and sys.argv[1] == "shoot":
        shoot(sys.argv[2], sys.argv[3], sys.argv[4] if len(sys.argv) > 4 else None)
        return 0
    if len(sys.argv) == 4 and sys.argv[1] == "compare":
        return compare(sys.argv[2], sys.argv[3])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
