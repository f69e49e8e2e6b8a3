#!/usr/bin/python3
"""A new day that brings reminders while the window is out of sight is told to the desktop's
notification service, once, with today's reminders; nothing is sent at the start. From the tray
the window comes back by itself as well; minimised on the task bar it stays until the user
clicks the message.

usage: test_new_day_notice.py PROGRAM ARTIFACT_DIR"""

import os
import subprocess
import time

from common import CAPTION, reminder_line, run_e2e, start_program, wait_until
from notification_service import Recorder

# The program starts this long before midnight of 30 April 2004: time enough to show its
# window and be put out of sight on a busy machine.
START = "2004-04-30 23:59:40"
SECONDS_TO_MIDNIGHT = 20


def visible(desktop, window):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{CAPTION}$"],
                           env=desktop.env, capture_output=True, text=True).stdout.split()
    return window in found


def run_to_new_day(desktop, program, workdir, recorder, checks, what):
    """Starts the program before midnight, minimises its window and waits for the day to turn;
    gives the process, its window and the messages sent since the start."""
    before = len(recorder.messages())
    started = time.time()
    process = start_program(desktop, program, workdir, START)
    window = desktop.find_window(CAPTION)
    checks.true(what + ": the window appears", window)
    if not window:
        return process, None, []
    desktop.run(["xdotool", "windowminimize", window])
    checks.true(what + ": the window goes out of sight",
                wait_until(lambda: not visible(desktop, window), timeout=5))
    checks.true(what + ": out of sight before midnight",
                time.time() - started < SECONDS_TO_MIDNIGHT - 2)
    checks.equal(what + ": messages sent before midnight", recorder.messages()[before:], [])
    wait_until(lambda: len(recorder.messages()) > before,
               timeout=SECONDS_TO_MIDNIGHT + 10 - (time.time() - started))
    # A second message would come within the ticks that follow.
    time.sleep(2)
    return process, window, recorder.messages()[before:]


def main(run, desktop, checks):
    reminders = [reminder_line(30, 4, "Zubár"), reminder_line(1, 5, "Mama"),
                 reminder_line(1, 5, "Auto & <servis>")]
    in_tray = run.workdir(reminders=reminders)
    on_task_bar = run.workdir(reminders=reminders, settings="1 0")
    recorder = Recorder(desktop, os.path.join(in_tray.path, "notifications.log"))

    what = "in the tray"
    process, window, sent = run_to_new_day(desktop, run.program, in_tray, recorder, checks,
                                           what)
    if window:
        checks.equal(what + ": messages at the new day", len(sent), 1)
        if sent:
            message = sent[0]
            checks.equal(what + ": heading", message["summary"], "Kvetolík")
            checks.equal(what + ": program", message["app_name"], "Kvetolík")
            checks.equal(what + ": text", message["body"], "Dnes: Auto & <servis>, Mama")
            checks.equal(what + ": click action", message["actions"][:1], ["default"])
            checks.equal(what + ": desktop entry", message["hints"].get("desktop-entry"),
                         "kvetolik")
        checks.true(what + ": the window came back by itself",
                    wait_until(lambda: visible(desktop, window), timeout=5))
        time.sleep(0.5)
        run.screenshot("new-day-from-tray.png")
    process.terminate()
    process.wait(timeout=10)

    what = "minimised on the task bar"
    process, window, sent = run_to_new_day(desktop, run.program, on_task_bar, recorder,
                                           checks, what)
    if window:
        checks.equal(what + ": messages at the new day", len(sent), 1)
        checks.true(what + ": the window stays minimised", not visible(desktop, window))
        if sent:
            checks.equal(what + ": text", sent[0]["body"], "Dnes: Auto & <servis>, Mama")
            recorder.click(sent[0]["id"])
            checks.true(what + ": clicking the message brings the window back",
                        wait_until(lambda: visible(desktop, window), timeout=10))
            time.sleep(0.5)  # mapped, then painted
            run.screenshot("new-day-clicked.png")
    checks.equal(what + ": the program still runs", process.poll(), None)
    process.terminate()


if __name__ == "__main__":
    run_e2e(main)
