#!/usr/bin/python3
"""Two computers, one list: two windows, each on its own data folder, A/DATA and B/DATA, which
two Syncthing instances on the loopback keep in sync. Round after round a reminder is added,
edited or deleted in window A, in window B, or in both while the engines do not talk to each
other (paused through their REST API) and then talk again; changes on both sides make the engine
leave a conflict copy, which the windows merge. After every round both files hold exactly the
expected lines (each addition and edit once, each deletion gone), no conflict copy is left, both
windows list the same, and nothing but the two data files is in either folder. At the end the
test reports the rounds, the conflicts it saw and the lines lost, duplicated and brought back.

The first round changes A alone: a window knows what it shares with the other computer only from
a version it took from there, and at the start neither has taken one.

usage: test_two_computers.py PROGRAM ARTIFACT_DIR"""

import collections
import os
import random
import re
import subprocess
import tempfile
import threading
import time

import pyatspi

import a11y
import keyboard
import syncpair
from common import CAPTION, day_line, reminder_line, run_e2e, start_program, wait_until

ROUNDS = int(os.environ.get("KVETOLIK_SYNC_ROUNDS", "50"))
SEED = int(os.environ.get("KVETOLIK_SYNC_SEED", "29"))
# A round settles within seconds; a copy that waits for the other computer (minutes) does not.
SETTLE_SECONDS = 60

TODAY = "Dnes (D)"
TOMORROW = "Zajtra (Z)"
NEW_REMINDER = "Napíš nový odkaz"
MESSAGE_BOX = "Správa"
# Friday 30 April 2004.
FAKE_TIME = "2004-04-30 10:00:00"
WEEKDAY = "Piatok"
# Client-area point over the banner of the bottom strip.
BANNER = (100, 248 + 22)
# So many of today's reminders the Today list shows without scrolling far; beyond it the rounds
# delete or edit rather than add.
MOST_TODAY = 6

# Always due, so that neither window offers to close: the day after, tomorrow.
FIXED = [reminder_line(1, 5, "Mama"), reminder_line(2, 5, "Plyn")]
WORKING = [reminder_line(30, 4, text) for text in ("Zubár", "Pošta", "Kvety")]
BACKGROUND = [reminder_line(day, month, f"Pozadie {day}.{month}.")
              for month in (6, 7, 8, 9) for day in (3, 11, 19, 27)]

CONFLICT = re.compile(r"sync-conflict|conflicted copy|_conflict-|SFConflict", re.IGNORECASE)


def file_of(lines):
    return "".join(line + "\r\n" for line in lines).encode("cp1250")


def lines_of(path):
    try:
        with open(path, "rb") as f:
            data = f.read().decode("cp1250")
    except FileNotFoundError:
        return []
    return [line for line in re.split(r"\r\n|\r|\n", data) if line]


def is_today(line):
    return line.startswith(" 30  4 ")


def text_of(line):
    return line[7:]


class Computer:
    """One computer: its data folder and the window on it."""

    def __init__(self, name, root):
        self.name = name
        self.path = os.path.join(root, name)
        self.data = os.path.join(self.path, "DATA")
        os.makedirs(self.data)
        self.process = None
        self.app = None
        self.window = None

    def file(self):
        return os.path.join(self.data, "PAMATAJ.ANO")

    def lines(self):
        return lines_of(self.file())

    def entries(self):
        """What is in the data folder besides the engine's own marker and temporaries."""
        return sorted(name for name in os.listdir(self.data)
                      if name != ".stfolder" and not name.startswith(".syncthing."))

    def start(self, desktop, program, y):
        class Folder:
            path = self.path
        self.process = start_program(desktop, program, Folder, FAKE_TIME)
        self.window = wait_until(lambda: self._window_id(desktop), timeout=20)
        if not self.window:
            raise RuntimeError(f"window {self.name} did not appear")
        desktop.run(["xdotool", "windowmove", self.window, "0", str(y)])
        wait_until(lambda: abs(desktop.window_geometry(self.window)[1] - y) < 60, timeout=10)
        self.app = a11y.application(self.process.pid)
        if not wait_until(lambda: a11y.list_lines(self.app, TODAY) or None, timeout=10):
            raise RuntimeError(f"window {self.name} lists nothing for today")

    def _window_id(self, desktop):
        found = subprocess.run(
            ["xdotool", "search", "--all", "--onlyvisible", "--pid", str(self.process.pid), "--name",
             f"^{CAPTION}$"], env=desktop.env, capture_output=True, text=True).stdout.split()
        return found[0] if found else None

    def origin(self, desktop):
        x, y, _, _ = desktop.window_geometry(self.window)
        return x, y

    def listed(self, name):
        return a11y.list_lines(self.app, name)


def centre(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x + box.width // 2, box.y + box.height // 2, box


def showing_node(app, role, name):
    node = a11y.find(app, role, name)
    return node if node is not None and a11y.showing(node) else None


def showing_text_box(app, text):
    """The text box in view that holds `text`, or None; a node that goes while it is read (the
    other computer's change refills the lists) is passed over."""
    for node in a11y.walk(app):
        try:
            if node.getRoleName() == "text" and a11y.showing(node) \
                    and node.queryText().getText(0, -1) == text:
                return node
        except Exception:
            continue
    return None


def mouse(desktop, x, y, *clicks):
    desktop.run(["xdotool", "mousemove", str(x), str(y)] + list(clicks))


class Hands:
    """What a person does at one of the windows."""

    def __init__(self, desktop, computer):
        self.desktop = desktop
        self.computer = computer

    def wait_file(self, condition, what):
        if not wait_until(lambda: condition(self.computer.lines()), timeout=10, interval=0.05):
            raise AssertionError(f"{self.computer.name}: {what} did not reach the file")

    def add(self, text):
        app, desktop = self.computer.app, self.desktop
        x, y = self.computer.origin(desktop)
        mouse(desktop, x + BANNER[0], y + BANNER[1])
        button = wait_until(lambda: showing_node(app, "push button", NEW_REMINDER), timeout=5)
        if not button:
            raise AssertionError(f"{self.computer.name}: the command buttons did not come")
        bx, by, _ = centre(button)
        mouse(desktop, bx, by, "click", "1")
        box = wait_until(lambda: showing_node(app, "text", MESSAGE_BOX), timeout=5)
        if not box:
            raise AssertionError(f"{self.computer.name}: the message box did not open")
        mx, my, _ = centre(box)
        mouse(desktop, mx, my, "click", "1")
        keyboard.type_text(desktop, text)
        if not wait_until(lambda: box.queryText().getText(0, -1) == text, timeout=5):
            raise AssertionError(f"{self.computer.name}: typing {text!r} did not arrive")
        desktop.run(["xdotool", "key", "Return"])
        line = reminder_line(30, 4, text)
        self.wait_file(lambda lines: line in lines, f"the new {text!r}")
        desktop.run(["xdotool", "key", "Escape"])
        wait_until(lambda: not a11y.showing(box), timeout=5)

    def select(self, line):
        """Selects the Today line of the reminder as the keyboard does: a click on a line in
        view, Home, then Down to it. Returns the line's node."""
        app, desktop = self.computer.app, self.desktop
        wanted = day_line(30, 4, text_of(line), WEEKDAY)
        today = a11y.find(app, "list", TODAY)
        items = [today.getChildAtIndex(i) for i in range(today.childCount)]
        names = [item.name for item in items]
        if wanted not in names:
            raise AssertionError(f"{self.computer.name}: Today does not list {wanted!r}")
        _, _, frame = centre(today)
        in_view = [item for item in items
                   if frame.y <= centre(item)[1] <= frame.y + frame.height - 4]
        ix, iy, _ = centre(in_view[0])
        mouse(desktop, ix, iy, "click", "1")
        desktop.run(["xdotool", "key", "Home"] + ["Down"] * names.index(wanted))
        target = items[names.index(wanted)]
        if not wait_until(lambda: target.getState().contains(pyatspi.STATE_SELECTED), timeout=5):
            raise AssertionError(f"{self.computer.name}: {wanted!r} is not selected")
        return target

    def delete(self, line):
        self.select(line)
        self.desktop.run(["xdotool", "key", "Delete"])
        self.wait_file(lambda lines: line not in lines, f"the delete of {line!r}")

    def edit(self, line, suffix):
        target = self.select(line)
        tx, ty, _ = centre(target)
        mouse(self.desktop, tx, ty, "click", "--repeat", "2", "--delay", "80", "1")
        box = wait_until(lambda: showing_text_box(self.computer.app, line), timeout=5)
        if not box:
            raise AssertionError(f"{self.computer.name}: the edit of {line!r} did not open")
        bx, by, _ = centre(box)
        mouse(self.desktop, bx, by, "click", "1")
        self.desktop.run(["xdotool", "key", "End"])
        keyboard.type_text(self.desktop, suffix)
        if not wait_until(lambda: box.queryText().getText(0, -1) == line + suffix, timeout=5):
            raise AssertionError(f"{self.computer.name}: typing {suffix!r} did not arrive")
        self.desktop.run(["xdotool", "key", "Return"])
        self.wait_file(lambda lines: line + suffix in lines and line not in lines,
                       f"the edit of {line!r}")


class CopyWatch:
    """Notes every conflict copy that shows in either folder, however briefly: a window may merge
    and remove one within milliseconds."""

    def __init__(self, folders):
        self.folders = folders
        self.seen = set()
        self.stopped = threading.Event()
        self.thread = threading.Thread(target=self._look, daemon=True)
        self.thread.start()

    def _look(self):
        while not self.stopped.is_set():
            for folder in self.folders:
                try:
                    self.seen.update(name for name in os.listdir(folder) if CONFLICT.search(name))
                except OSError:
                    pass
            time.sleep(0.005)

    def stop(self):
        self.stopped.set()
        self.thread.join()


class Rounds:
    def __init__(self, desktop, pair, a, b, artifacts):
        self.desktop, self.pair, self.artifacts = desktop, pair, artifacts
        self.a, self.b = a, b
        self.hands = {a.name: Hands(desktop, a), b.name: Hands(desktop, b)}
        self.expected = collections.Counter(FIXED + WORKING + BACKGROUND)
        self.deleted = set()
        self.copies = CopyWatch([a.data, b.data])
        self.copies_seen = self.copies.seen
        self.conflict_rounds = 0
        self.random = random.Random(SEED)
        self.serial = 0

    def plan(self, name, today):
        """One change for window name, chosen from today's reminders as they stand."""
        self.serial += 1
        kinds = ["add"] if not today else (["edit", "delete"] if len(today) >= MOST_TODAY
                                           else ["add", "add", "edit", "delete"])
        kind = self.random.choice(kinds)
        if kind == "add":
            return kind, f"{name}{self.serial} čaj"
        return kind, self.random.choice(today), f" ž{self.serial}"

    def carry_out(self, name, change):
        hands = self.hands[name]
        if change[0] == "add":
            hands.add(change[1])
            return [], [reminder_line(30, 4, change[1])]
        if change[0] == "delete":
            hands.delete(change[1])
            return [change[1]], []
        hands.edit(change[1], change[2])
        return [change[1]], [change[1] + change[2]]

    def run(self, number, sides):
        today = sorted(line for line in self.expected.elements() if is_today(line))
        changes = [(name, self.plan(name, today)) for name in sides]
        apart = len(sides) == 2
        if apart:
            self.pair.pause()
        removed, added = set(), []
        summary = "; ".join(f"{name}: {change[0]} {change[1]!r}" for name, change in changes)
        for name, change in changes:
            try:
                gone, new = self.carry_out(name, change)
            except AssertionError as failure:
                print(f"round {number} failed: {summary}: {failure}")
                self.desktop.screenshot(
                    os.path.join(self.artifacts, f"two-computers-round-{number}.png"))
                return False
            removed.update(gone)
            added.extend(new)
        if apart:
            # Each engine has its own side's change before they talk again.
            self.pair.scan()
            self.pair.resume()
        for line in removed:
            self.expected[line] = 0
            self.deleted.add(line)
        for line in added:
            self.expected[line] += 1
        self.expected += collections.Counter()
        return self.settle(number, summary)

    def state(self):
        return {
            "A file": sorted(self.a.lines()), "B file": sorted(self.b.lines()),
            "A folder": self.a.entries(), "B folder": self.b.entries(),
            "A today": self.a.listed(TODAY), "B today": self.b.listed(TODAY),
            "A tomorrow": self.a.listed(TOMORROW), "B tomorrow": self.b.listed(TOMORROW),
        }

    def settled(self, want_file, want_today):
        state = self.state()
        return (state["A file"] == want_file and state["B file"] == want_file
                and state["A folder"] == ["NASTAV.ANO", "PAMATAJ.ANO"]
                and state["B folder"] == ["NASTAV.ANO", "PAMATAJ.ANO"]
                and sorted(state["A today"]) == want_today
                and sorted(state["B today"]) == want_today
                and state["A tomorrow"] == state["B tomorrow"]
                and self.pair.in_sync())

    def settle(self, number, summary):
        want_file = sorted(self.expected.elements())
        want_today = sorted(day_line(30, 4, text_of(line), WEEKDAY)
                            for line in want_file if is_today(line))
        before = set(self.copies_seen)
        deadline = time.time() + SETTLE_SECONDS
        while time.time() < deadline:
            if self.settled(want_file, want_today):
                conflict = bool(self.copies_seen - before)
                self.conflict_rounds += 1 if conflict else 0
                print(f"round {number}: {summary}{' (conflict copy merged)' if conflict else ''}",
                      flush=True)
                return True
            # The engines scan now rather than at their next look.
            self.pair.scan()
            time.sleep(0.3)
        print(f"round {number} did not settle: {summary}")
        for key, value in self.state().items():
            print(f"  {key}: {value}")
        self.desktop.screenshot(os.path.join(self.artifacts, f"two-computers-round-{number}.png"))
        return False

    def count(self, lines):
        have = collections.Counter(lines)
        lost = sum(max(0, n - have[line]) for line, n in self.expected.items())
        duplicated = sum(max(0, n - max(1, self.expected[line])) for line, n in have.items()
                         if self.expected[line])
        back = sum(1 for line in have if line in self.deleted and not self.expected[line])
        return lost, duplicated, back


def main(run, desktop, checks):
    root = tempfile.mkdtemp(prefix="kvetolik-e2e-two-")
    run.on_end(lambda: syncpair.remove_tree(root))
    a, b = Computer("A", root), Computer("B", root)
    with open(a.file(), "wb") as f:
        f.write(file_of(FIXED + WORKING + BACKGROUND))
    with open(os.path.join(a.data, "NASTAV.ANO"), "wb") as f:
        f.write(b"1 1")
    with syncpair.SyncPair(root, a.data, b.data) as pair:
        ready = wait_until(lambda: b.lines() and sorted(b.lines()) == sorted(a.lines())
                           and os.path.exists(os.path.join(b.data, "NASTAV.ANO")),
                           timeout=60)
        checks.true("the engine brings A's files to B", ready)
        if ready:
            a.start(desktop, run.program, 0)
            b.start(desktop, run.program, 380)
            rounds = Rounds(desktop, pair, a, b, run.artifacts)
            done = 0
            for number in range(1, ROUNDS + 1):
                sides = ["A"] if number == 1 else rounds.random.choice(
                    [["A"], ["B"], ["A", "B"], ["B", "A"], ["A", "B"], ["B", "A"]])
                if not rounds.run(number, sides):
                    break
                done = number
            rounds.copies.stop()
            run.screenshot("two-computers.png")
            lost, duplicated, back = rounds.count(a.lines())
            print(f"{done} of {ROUNDS} rounds settled, {rounds.conflict_rounds} with a "
                  f"conflict copy merged ({len(rounds.copies_seen)} copies seen); of "
                  f"{sum(rounds.expected.values())} lines expected {lost} lost, "
                  f"{duplicated} duplicated, {back} brought back")
            checks.equal("rounds settled", done, ROUNDS)
            checks.true("some rounds made the engine leave a conflict copy",
                        rounds.conflict_rounds > 0)
            checks.equal("lines lost, duplicated, brought back", (lost, duplicated, back),
                         (0, 0, 0))
            checks.true("window A still runs", a.process.poll() is None)
            checks.true("window B still runs", b.process.poll() is None)


if __name__ == "__main__":
    run_e2e(main, width=1024, height=768)
