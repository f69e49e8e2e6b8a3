"""What the end-to-end tests share: the run of a script on a desktop of its own, a working
directory with a reminder file, and the program started in it at a faked date."""

import contextlib
import os
import shutil
import subprocess
import sys
import tempfile
import time

from desktop import Desktop

CAPTION = "Kvetolík v. 1.4w"

# The printer set-up button, from the window's top left corner.
SETUP_BUTTON = (640 + 44 // 2, 152 + 41 // 2)
# What printing needs and the start must not load: the program's print module and Qt's.
PRINT_MODULE = "libkvetolik-print.so"
QT_PRINT_SUPPORT = "libQt6PrintSupport.so"


def reminder_line(day, month, text):
    """A reminder line as the program composes it: day and month right-aligned in three."""
    return f"{day:>3}{month:>3} {text}"


def day_line(day, month, text, weekday):
    """A day-list line: the date prefix and the text, then the weekday at column 71."""
    line = f"{day}.{month}.  {text}"
    assert len(line) < 71, "the text reaches the weekday column"
    return line.ljust(71) + weekday


class WorkDir:
    def __init__(self, reminders=None, settings=None):
        self.path = tempfile.mkdtemp(prefix="kvetolik-e2e-")
        if reminders is not None:
            os.makedirs(os.path.join(self.path, "DATA"))
            with open(os.path.join(self.path, "DATA", "PAMATAJ.ANO"), "wb") as f:
                f.write("".join(line + "\r\n" for line in reminders).encode("cp1250"))
        if settings is not None:
            os.makedirs(os.path.join(self.path, "DATA"), exist_ok=True)
            with open(os.path.join(self.path, "DATA", "NASTAV.ANO"), "wb") as f:
                f.write(settings.encode("cp1250"))

    def read(self, *parts):
        with open(os.path.join(self.path, *parts), "rb") as f:
            return f.read()

    def remove(self):
        shutil.rmtree(self.path, ignore_errors=True)


def start_program(desktop, program, workdir, fake_time):
    """Starts the program in workdir with the system clock faked to start at fake_time
    ("2004-04-30 10:00:00") and run on from there."""
    env = dict(desktop.env)
    env["FAKETIME"] = "@" + fake_time
    env["FAKETIME_DONT_FAKE_MONOTONIC"] = "1"
    env["LD_PRELOAD"] = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"
    log = open(os.path.join(workdir.path, "program.log"), "wb")
    process = subprocess.Popen([program], cwd=workdir.path, env=env, stdout=log, stderr=log)
    desktop.processes.append(process)
    return process


def mapped_files(pid):
    """The files a running process has mapped, by their real paths."""
    with open(f"/proc/{pid}/maps", encoding="utf-8", errors="replace") as maps:
        fields = (line.split(None, 5) for line in maps)
        return {os.path.realpath(f[5].strip()) for f in fields if len(f) == 6 and f[5].startswith("/")}


def mapped_named(pid, name):
    """The files of a running process whose names start with name."""
    return sorted(path for path in mapped_files(pid) if os.path.basename(path).startswith(name))


def wait_until(condition, timeout=10.0, interval=0.1):
    deadline = time.time() + timeout
    while time.time() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(interval)
    return condition()


def exit_code(process, timeout=10.0):
    """The program's exit code once it has ended, or None if it still runs after timeout."""
    try:
        return process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        return None


class Checks:
    """Collects failed expectations so one run reports all of them."""

    def __init__(self):
        self.failures = []

    def equal(self, what, actual, expected):
        if actual != expected:
            self.failures.append(f"{what}: expected {expected!r}, got {actual!r}")

    def true(self, what, value):
        if not value:
            self.failures.append(what)

    def finish(self):
        for failure in self.failures:
            print("FAIL:", failure)
        if self.failures:
            raise SystemExit(1)
        print("all checks passed")


class Run:
    """One end-to-end script as it runs: the program under test, the folder its pictures go to,
    the build folder and the desktop, and what is to be removed when the run ends."""

    def __init__(self, argv):
        self.program, self.artifacts = argv[1], argv[2]
        self.build = argv[3] if len(argv) > 3 else None
        self.desktop = None
        self._removals = []

    def workdir(self, reminders=None, settings=None):
        """A working directory that goes when the run ends, however it ends."""
        workdir = WorkDir(reminders=reminders, settings=settings)
        self.on_end(workdir.remove)
        return workdir

    def on_end(self, removal):
        """removal() is called when the run ends, after the desktop and its programs are gone."""
        self._removals.append(removal)

    def screenshot(self, name):
        return self.desktop.screenshot(os.path.join(self.artifacts, name))


def run_e2e(body, *servers, **desktop_options):
    """Runs body(run, desktop, checks, *servers) on a desktop of its own
    (Desktop(**desktop_options)) for the command line that CMake gives every script (PROGRAM
    ARTIFACT_DIR BUILD_DIR), removes what the run made, then reports every failed check and ends
    with 1 if there was one. Each server is a context that starts before the desktop and stops
    after it. A body may end the run early with checks.finish()."""
    run = Run(sys.argv)
    os.makedirs(run.artifacts, exist_ok=True)
    checks = Checks()
    try:
        with contextlib.ExitStack() as started:
            running = [started.enter_context(server) for server in servers]
            run.desktop = started.enter_context(Desktop(**desktop_options))
            body(run, run.desktop, checks, *running)
    finally:
        for removal in reversed(run._removals):
            removal()
    checks.finish()
