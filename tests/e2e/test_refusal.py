#!/usr/bin/python3
"""A reminder file the program cannot use refuses the start as its users see it: a message box
says in Slovak which file and why, at once (a pipe in the file's place used to hang the start
for ever), no main window opens, and closing the box ends the program with code 1. The file
is left as it was.

usage: test_refusal.py PROGRAM ARTIFACT_DIR"""

import os
import stat

import a11y
from common import CAPTION, run_e2e, start_program, wait_until

CASES = [
    ("pipe", lambda data: os.mkfifo(os.path.join(data, "PAMATAJ.ANO")),
     "Súbor DATA/PAMATAJ.ANO sa nepodarilo prečítať: nie je to obyčajný súbor."),
    ("dangling-link", lambda data: os.symlink("missing.txt", os.path.join(data, "PAMATAJ.ANO")),
     "Súbor DATA/PAMATAJ.ANO sa nepodarilo prečítať: je to odkaz na súbor, ktorý neexistuje."),
]


def main(run, desktop, checks):
    for name, make, message in CASES:
        workdir = run.workdir()
        data = os.path.join(workdir.path, "DATA")
        os.makedirs(data)
        make(data)
        before = os.lstat(os.path.join(data, "PAMATAJ.ANO"))
        process = start_program(desktop, run.program, workdir, "2004-04-30 10:00:00")
        box = desktop.find_window("Kvetolík", timeout=5)
        checks.true(f"{name}: a message box appears at once", box)
        if box:
            app = a11y.application(process.pid)
            label = wait_until(lambda: a11y.find(app, "label", message), 5)
            checks.true(f"{name}: the box says {message!r} "
                        f"(labels: {a11y.names(app, 'label')})", label is not None)
            checks.true(f"{name}: no main window",
                        desktop.find_window(CAPTION, timeout=0.5) is None)
            run.screenshot(f"refusal-{name}.png")
            desktop.run(["xdotool", "windowactivate", "--sync", box, "key", "Return"])
        try:
            code = process.wait(timeout=10)
        except Exception:
            process.kill()
            code = None
        checks.equal(f"{name}: the program ends with code", code, 1)
        after = os.lstat(os.path.join(data, "PAMATAJ.ANO"))
        checks.equal(f"{name}: the file keeps its kind",
                     stat.S_IFMT(after.st_mode), stat.S_IFMT(before.st_mode))
        checks.equal(f"{name}: the data folder holds nothing new",
                     sorted(os.listdir(data)), ["PAMATAJ.ANO"])


if __name__ == "__main__":
    run_e2e(main)
