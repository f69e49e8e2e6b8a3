#!/usr/bin/python3
"""An idle window wakes up once a second for its clock, and in the tray once a second for the
icon's blink and tip: each tick is one wake-up of the program's main thread, with no round trip
to the display server after it.

usage: test_idle_wakeups.py PROGRAM ARTIFACT_DIR"""

import os
import subprocess
import sys
import time

from common import CAPTION, Checks, WorkDir, reminder_line, start_program, wait_until
from desktop import Desktop
from wakeups import per_second

SECONDS = 20
# One a second for the tick; the rest is room for what the desktop sends now and then.
MOST_A_SECOND = 1.5


def main():
    program, artifacts = sys.argv[1], sys.argv[2]
    os.makedirs(artifacts, exist_ok=True)
    checks = Checks()
    # One reminder today, so the title stands still; one tomorrow.
    workdir = WorkDir(reminders=[reminder_line(30, 4, "Zubár"), reminder_line(1, 5, "Banka")])
    try:
        with Desktop() as desktop:
            # Nobody reads the accessibility tree here, as on most desktops.
            for name in ("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_ACCESSIBILITY"):
                desktop.env.pop(name, None)
            process = start_program(desktop, program, workdir, "2004-04-30 10:00:00")
            window = desktop.find_window(CAPTION)
            checks.true("the window appears", window)
            if not window:
                checks.finish()
            time.sleep(3)
            # Waits are voluntary switches; a busy machine's preemptions are not wake-ups.
            shown, _ = per_second(process.pid, SECONDS, kinds=("voluntary_ctxt_switches",))
            print(f"shown: {shown:.2f} wake-ups a second")
            checks.true(f"shown, at most {MOST_A_SECOND} wake-ups a second (got {shown:.2f})",
                        shown <= MOST_A_SECOND)

            desktop.run(["xdotool", "windowminimize", window])
            in_tray = wait_until(lambda: window not in subprocess.run(
                ["xdotool", "search", "--onlyvisible", "--pid", str(process.pid)],
                env=desktop.env, capture_output=True, text=True).stdout.split(), timeout=10)
            checks.true("minimised, the window goes into the tray", in_tray)
            time.sleep(3)
            tray, _ = per_second(process.pid, SECONDS, kinds=("voluntary_ctxt_switches",))
            print(f"in the tray: {tray:.2f} wake-ups a second")
            checks.true(f"in the tray, at most {MOST_A_SECOND} wake-ups a second "
                        f"(got {tray:.2f})", tray <= MOST_A_SECOND)
            checks.equal("the program's exit status while it runs", process.poll(), None)
    finally:
        workdir.remove()
    checks.finish()


if __name__ == "__main__":
    main()
