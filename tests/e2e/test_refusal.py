#!/usr/bin/python3
"""A reminder file the program cannot use refuses the start as its users see it: a message box
says in Slovak which file and why, at once (a pipe in the file's place used to hang the start
for ever), no main window opens, and closing the box ends the program with code 1. The file
is left as it was.

usage: test_refusal.py PROGRAM ARTIFACT_DIR"""

import os
import stat
import sys

import a11y
from common import CAPTION, Checks, WorkDir, start_program, wait_until
from desktop import Desktop

CASES = [
    ("pipe", lambda data: os.mkfifo(os.path.join(data, "PAMATAJ.ANO")),
     "Súbor DATA/PAMATAJ.ANO sa nepodarilo prečítať: nie je to obyčajný súbor."),
    ("dangling-link", lambda data: os.symlink("missing.txt", os.path.join(data, "PAMATAJ.ANO")),
     "Súbor DATA/PAMATAJ.ANO sa nepodarilo prečítať: je to odkaz na súbor, ktorý neexistuje."),
]


def main():
    program, artifacts = sys.argv[1], sys.argv[2]
    os.makedirs(artifacts, exist_ok=True)
    checks = Checks()
    with Desktop() as desktop:
        for name, make, message in CASES:
            workdir = WorkDir()
            try:
                data = os.path.join(workdir.path, "DATA")
                os.makedirs(data)
                make(data)
                before = os.lstat(os.path.join(data, "PAMATAJ.ANO"))
                process = start_program(desktop, program, workdir, "2004-04-30 10:00:00")
                box = desktop.find_window("Kvetolík", timeout=5)
                checks.true(f"{name}: a message box appears at once", box)
                if box:
                    app = a11y.application(process.pid)
                    label = wait_until(lambda: a11y.find(app, "label", message), 5)
                    checks.true(f"{name}: the box says {message!r} "
                                f"(labels: {a11y.names(app, 'label')})", label is not None)
                    checks.true(f"{name}: no main window",
                                desktop.find_window(CAPTION, timeout=0.5) is None)
                    desktop.screenshot(os.path.join(artifacts, f"refusal-{name}.png"))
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
            finally:
                workdir.remove()
    checks.finish()


if __name__ == "__main__":
    main()
