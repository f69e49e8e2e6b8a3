#!/usr/bin/python3
"""With no reminder near the faked date the program shows the exit panel, counts down and
ends by itself about eight seconds after it started; the about panel opens over the lists.

usage: test_exit_panel.py PROGRAM ARTIFACT_DIR"""

import time

import a11y
from common import CAPTION, exit_code, reminder_line, run_e2e, start_program, wait_until


def main(run, desktop, checks):
    # A reminder far from the faked date: nothing is due, so nothing is shown.
    workdir = run.workdir(reminders=[reminder_line(24, 12, "Vianoce")])
    started = time.time()
    process = start_program(desktop, run.program, workdir, "2004-04-30 10:00:00")
    window = desktop.find_window(CAPTION)
    checks.true("the window appears", window)
    if window:
        app = a11y.application(process.pid)
        panel = wait_until(lambda: a11y.find(app, "label", "Ukončenie Kvetolíka"), 5)
        checks.true("the exit panel shows its title", panel is not None)
        checks.true("the exit panel says why",
                    a11y.find(app, "label", "Žiadne záznamy") is not None)
        checks.true("the answers are offered",
                    a11y.find(app, "push button", "Áno") is not None
                    and a11y.find(app, "push button", "Nie") is not None)
        run.screenshot("exit-panel.png")
    code = exit_code(process, timeout=15)
    elapsed = time.time() - started
    checks.equal("the program ended by itself with code", code, 0)
    checks.true(f"it ended within about eight seconds (took {elapsed:.1f} s)",
                code is not None and 5.0 <= elapsed <= 12.0)
    checks.equal("the reminder file is untouched", workdir.read("DATA", "PAMATAJ.ANO"),
                 (reminder_line(24, 12, "Vianoce") + "\r\n").encode("cp1250"))

    # With a reminder due, the program stays; the about panel opens over the lists.
    workdir2 = run.workdir(reminders=[reminder_line(30, 4, "Zubár")])
    process = start_program(desktop, run.program, workdir2, "2004-04-30 10:00:00")
    window = desktop.find_window(CAPTION)
    checks.true("the window appears again", window)
    if window:
        x, y, _, _ = desktop.window_geometry(window)
        # BitBtn1 ("O ...") sits at 592,200 and is 92 x 41.
        desktop.run(["xdotool", "mousemove", str(x + 638), str(y + 220), "click", "1"])
        app = a11y.application(process.pid)
        about = wait_until(
            lambda: a11y.find(app, "label", "kvetolik@kvetolik.github.io"), 5)
        checks.true("the about panel shows", about is not None and a11y.showing(about))
        time.sleep(0.5)
        run.screenshot("about-panel.png")
        checks.true("the program is still running", process.poll() is None)
    process.terminate()


if __name__ == "__main__":
    run_e2e(main)
