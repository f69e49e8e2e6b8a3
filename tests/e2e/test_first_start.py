#!/usr/bin/python3
"""The first start ever, with no reminder file yet: the window stays open well past the eight
seconds of the automatic exit, with the command buttons in view and a status line that says
how to write the first reminder. As soon as a reminder arrives in the file, the automatic exit
is back: nothing is due, so the exit panel counts down and the program ends.

usage: test_first_start.py PROGRAM ARTIFACT_DIR"""

import os
import time

import a11y
from common import CAPTION, exit_code, reminder_line, run_e2e, start_program, wait_until

HINT = "Zatiaľ žiadny odkaz. Prvý napíšeš tlačidlom „Napíš nový odkaz“ alebo klávesmi Ctrl+N."
# Longer than the automatic exit's eight ticks, with room for a slow start.
STAYS_OPEN_SECONDS = 14


def shown(app, role, name):
    node = a11y.find(app, role, name)
    return node is not None and a11y.showing(node)


def main(run, desktop, checks):
    workdir = run.workdir()
    started = time.time()
    process = start_program(desktop, run.program, workdir, "2004-04-30 10:00:00")
    window = desktop.find_window(CAPTION)
    checks.true("the window appears", window)
    if not window:
        checks.finish()
    app = a11y.application(process.pid)
    checks.true(f"the status line says how to write the first reminder (labels: "
                f"{a11y.names(app, 'label')})",
                wait_until(lambda: shown(app, "label", HINT), timeout=5))
    for button in ("Napíš nový odkaz", "O deň vpred", "Prezeraj a maž"):
        checks.true(f"the command button {button!r} is in view",
                    shown(app, "push button", button))

    time.sleep(max(0.0, started + STAYS_OPEN_SECONDS - time.time()))
    checks.equal(f"the program still runs after {STAYS_OPEN_SECONDS} s", process.poll(),
                 None)
    if process.poll() is not None:
        checks.finish()
    checks.true("no exit panel", not shown(app, "label", "Ukončenie Kvetolíka"))
    checks.true("the hint is still there", shown(app, "label", HINT))
    run.screenshot("first-start.png")
    checks.equal("the reminder file is created empty",
                 workdir.read("DATA", "PAMATAJ.ANO"), b"")

    # Another run.program, or the user in an editor, puts a reminder into the file.
    with open(os.path.join(workdir.path, "DATA", "PAMATAJ.ANO"), "wb") as f:
        f.write((reminder_line(24, 12, "Vianoce") + "\r\n").encode("cp1250"))
    arrived = time.time()
    checks.true("the exit panel comes with the first reminder",
                wait_until(lambda: shown(app, "label", "Ukončenie Kvetolíka"), timeout=5))
    checks.true("the hint goes with it",
                wait_until(lambda: not shown(app, "label", HINT), timeout=3))
    run.screenshot("first-start-reminder-arrived.png")
    code = exit_code(process, timeout=20)
    elapsed = time.time() - arrived
    checks.equal("then the program ends by itself with code", code, 0)
    checks.true(f"about eight seconds after the reminder came (took {elapsed:.1f} s)",
                code is not None and 5.0 <= elapsed <= 14.0)


if __name__ == "__main__":
    run_e2e(main)
