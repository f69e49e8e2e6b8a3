#!/usr/bin/python3
"""Start-up time and peak memory of the reminder window against a bare Qt window.

usage: bench/startup.py [PROGRAM [BARE_WINDOW]] [--pairs 15] [--sizes 0,1000,10000,100000]
                        [--million] [--wm] [--unsorted] [--date "2004-04-30 10:00:00"]
                        [--also OTHER_BUILD ...]

Build both first, by default in a Release build next to bench/:
    cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release && cmake --build build-release -j 8
    bench/startup.py            # = bench/startup.py build-release/window/kvetolik \
                                #       build-release/bench/kvetolik_bare_window

For every size it writes a reminder file of random valid lines (Windows-1250, day and month
right-aligned in three characters, a blank, 1 to 55 characters of text with Slovak letters),
lets the program put it in its own order once, and then starts the program and the bare window
alternately, each in a fresh working directory holding that file and the preferences file the
first start wrote (as every start after the first finds them), on a private Xvfb display.
With --also, other builds of the program (an earlier commit, say) take turns in the same
alternation, so that a change is measured before and after under the same load of the machine.
A run lasts from just before exec to the moment the drawing came in after which the window,
mapped, no longer shows the display's background in its pixels (the server's damage events
tell when it is drawn into; timing looks at the screen alone would add up to the 10 ms a look
takes); then the process's peak resident memory is read from the kernel and the process is
killed. Both processes get the same environment, including a clock
faked by faketime to a fixed date, so that the same reminders are due in every run.
"""

import argparse
import array
import calendar
import os
import random
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, display as xdisplay, error as xerror
from Xlib.ext import damage

CLIENT_SIZE = (686, 295)
# A colour neither window paints: until the window is drawn, its client area shows this.
BACKGROUND = 0xFF00FF
FAKETIME_LIBRARY = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"
LETTERS = "aáäbcčdďeéfghiíjklĺľmnňoóôpqrŕsštťuúvwxyýzž"
LETTERS += LETTERS.upper()


def reminder_text(rng):
    """1 to 55 characters: words of Slovak letters, neither starting nor ending with a blank."""
    length = rng.randint(1, 55)
    words = []
    while sum(len(word) + 1 for word in words) <= length:
        words.append("".join(rng.choice(LETTERS) for _ in range(rng.randint(1, 10))))
    text = " ".join(words)[:length]
    return text[:-1] + rng.choice(LETTERS) if text.endswith(" ") else text


def reminder_file(count, rng):
    """The bytes of a reminder file of count random valid lines, in random order."""
    lines = []
    for _ in range(count):
        month = rng.randint(1, 12)
        day = rng.randint(1, calendar.monthrange(2004, month)[1])
        lines.append(f"{day:>3}{month:>3} {reminder_text(rng)}\r\n")
    return "".join(lines).encode("cp1250")


class Display:
    """A private Xvfb display with a session bus, optionally with a window manager."""

    def __init__(self, window_manager):
        self.window_manager = window_manager
        self.processes = []
        self.runtime_dir = tempfile.mkdtemp(prefix="kvetolik-bench-run-")
        os.chmod(self.runtime_dir, 0o700)
        self.env = dict(os.environ)
        for name in ("QT_ACCESSIBILITY", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_QPA_PLATFORM"):
            self.env.pop(name, None)

    def __enter__(self):
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                 "1024x768x24", "-nolisten", "tcp"],
                                pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        self.processes.append(xvfb)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number
        self.env["XDG_RUNTIME_DIR"] = self.runtime_dir
        bus = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1",
                              "--print-pid=1"], env=self.env, check=True, capture_output=True,
                             text=True).stdout.split()
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus[0]
        self.bus_pid = int(bus[1])
        self.x = xdisplay.Display(self.env["DISPLAY"])
        # The server tells when a window is drawn into, so a start is timed to the drawing that
        # completes its window rather than to the next look at the screen.
        self.x.damage_query_version()
        self.damage_event = self.x.extension_event.DamageNotify
        self.root = self.x.screen().root
        self.root.change_attributes(background_pixel=BACKGROUND,
                                    event_mask=X.SubstructureNotifyMask)
        self.root.clear_area(0, 0, 0, 0)
        self.x.sync()
        if self.window_manager:
            self.processes.append(subprocess.Popen(["openbox"], env=self.env,
                                                   stdout=subprocess.DEVNULL,
                                                   stderr=subprocess.DEVNULL))
            time.sleep(1.0)
        return self

    def __exit__(self, *exc):
        self.x.close()
        for process in reversed(self.processes):
            process.terminate()
            process.wait(timeout=5)
        try:
            os.kill(self.bus_pid, 15)
        except ProcessLookupError:
            pass
        shutil.rmtree(self.runtime_dir, ignore_errors=True)

    def new_windows(self):
        """The windows created on the root since the last call, with their size at creation."""
        return [(event.window, (event.width, event.height))
                for event in self.events() if event.type == X.CreateNotify]

    def events(self, wait=0.0):
        """The events that have come in, waiting up to wait seconds for the first one."""
        if not self.x.pending_events() and wait > 0:
            select.select([self.x.fileno()], [], [], wait)
        events = []
        while self.x.pending_events():
            events.append(self.x.next_event())
        return events

    def watch_drawing(self, window):
        """Has the server tell, with a damage event, when anything is drawn into window."""
        return window.damage_create(damage.DamageReportNonEmpty)

    def drawn(self, event, watch):
        """Whether event tells that something was drawn under watch; the next drawing is told
        again."""
        if event.type != self.damage_event or event.damage != watch:
            return False
        self.x.damage_subtract(watch)
        return True

    def painted(self, window):
        """Whether the window is viewable and its client area is drawn: at most 1 % of its
        pixels still show the background."""
        try:
            if window.get_attributes().map_state != X.IsViewable:
                return False
            data = window.get_image(0, 0, *CLIENT_SIZE, X.ZPixmap, 0xFFFFFFFF).data
        except (xerror.BadMatch, xerror.BadWindow, xerror.BadDrawable):
            return False  # not mapped yet, or gone
        pixels = array.array("I", data)
        blank = pixels.count(BACKGROUND) + pixels.count(BACKGROUND | 0xFF000000)
        return blank * 100 <= len(pixels)


class Run:
    def __init__(self, seconds, peak_kib):
        self.seconds = seconds
        self.peak_kib = peak_kib


def peak_memory(pid):
    """The process's peak resident memory so far in KiB. The kernel starts this count afresh
    at exec, so unlike the rusage of the child it leaves out the forked harness."""
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError(f"no peak memory for process {pid}")


def cpu_seconds(pid):
    """The processor time the process has used so far, user and system."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def wait_until_idle(process, quiet=0.5, timeout=120.0):
    """Until the process has used no processor time for quiet seconds: a file out of order is
    sorted and saved after the window is drawn."""
    start = time.perf_counter()
    used, since = cpu_seconds(process.pid), time.perf_counter()
    while time.perf_counter() - since < quiet:
        if time.perf_counter() - start > timeout:
            raise RuntimeError(f"{process.args[0]} still busy after {timeout} s")
        time.sleep(0.05)
        now = cpu_seconds(process.pid)
        if now != used:
            used, since = now, time.perf_counter()


def wait_until_painted(display, process, start, timeout):
    """Seconds from start until the process's window is drawn: the moment the drawing came in
    after which a look at the window found it complete. A look takes some 10 ms (the whole
    client area crosses the X connection), so the window is looked at only when the server
    says it was drawn into, and on a late look the time is still that of the drawing."""
    watched = {}  # window -> its damage watch
    drawn_at = None  # when the last drawing came in that no look has seen yet
    while True:
        for event in display.events(wait=0.005):
            if event.type == X.CreateNotify:
                if (event.width, event.height) == CLIENT_SIZE:
                    watched[event.window] = display.watch_drawing(event.window)
                    # Whatever it drew before the watch began is seen by a look now.
                    drawn_at = time.perf_counter()
            elif any(display.drawn(event, watch) for watch in watched.values()):
                drawn_at = time.perf_counter()
        if drawn_at is not None:
            came = drawn_at
            drawn_at = None
            # The look is asked for after the events were read, so it sees all drawing up to
            # came; what comes in while it runs is looked at again.
            if any(display.painted(window) for window in watched):
                return came - start
        if process.poll() is not None:
            raise RuntimeError(f"{process.args[0]} ended with {process.returncode} before its "
                               f"window was drawn")
        if time.perf_counter() - start > timeout:
            raise RuntimeError(f"{process.args[0]}: no window drawn within {timeout} s")


def start_and_measure(display, program, reminders, fake_date, timeout, shot=None, settings=None,
                      settle=False):
    """Starts program in a fresh working directory holding the reminder file and, given its
    bytes, the preferences file; returns the Run, the reminder file as the program left it and
    the preferences file as it left it (None where it left none). With shot, saves the screen as
    it was when the window counted as drawn; with settle, the program is left to finish what it
    does after drawing (the sort and save of a file out of order) before it is ended."""
    workdir = tempfile.mkdtemp(prefix="kvetolik-bench-")
    try:
        os.makedirs(os.path.join(workdir, "DATA"))
        with open(os.path.join(workdir, "DATA", "PAMATAJ.ANO"), "wb") as f:
            f.write(reminders)
        if settings is not None:
            with open(os.path.join(workdir, "DATA", "NASTAV.ANO"), "wb") as f:
                f.write(settings)
        env = dict(display.env)
        env["FAKETIME"] = "@" + fake_date
        env["FAKETIME_DONT_FAKE_MONOTONIC"] = "1"
        # File times stay true: faked ones make fontconfig rescan every font at each start,
        # which would cost the program some 150 ms that no user pays.
        env["NO_FAKE_STAT"] = "1"
        env["LD_PRELOAD"] = FAKETIME_LIBRARY
        display.new_windows()
        with open(os.path.join(workdir, "program.log"), "wb") as log:
            start = time.perf_counter()
            process = subprocess.Popen([program], cwd=workdir, env=env, stdout=log, stderr=log)
        try:
            try:
                seconds = wait_until_painted(display, process, start, timeout)
            except RuntimeError as failure:
                with open(log.name, errors="replace") as said:
                    raise RuntimeError(f"{failure}; it said:\n{said.read()[-2000:]}") from None
            if shot:
                subprocess.run(["import", "-window", "root", shot], env=display.env, check=True)
            peak_kib = peak_memory(process.pid)
            if settle:
                wait_until_idle(process, timeout=timeout)
        finally:
            process.kill()
            process.wait()
        with open(os.path.join(workdir, "DATA", "PAMATAJ.ANO"), "rb") as f:
            left = f.read()
        try:
            with open(os.path.join(workdir, "DATA", "NASTAV.ANO"), "rb") as f:
                left_settings = f.read()
        except FileNotFoundError:
            left_settings = None
        return Run(seconds, peak_kib), left, left_settings
    finally:
        shutil.rmtree(workdir, ignore_errors=True)


def spread(values, scale, unit):
    return (f"{min(values) * scale:7.1f} {statistics.median(values) * scale:7.1f} "
            f"{max(values) * scale:7.1f} {unit}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    build = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build-release")
    parser.add_argument("program", nargs="?",
                        default=os.path.join(build, "window", "kvetolik"))
    parser.add_argument("bare", nargs="?",
                        default=os.path.join(build, "bench", "kvetolik_bare_window"))
    parser.add_argument("--pairs", type=int, default=15, help="alternating pairs per size")
    parser.add_argument("--sizes", default="0,1000,10000,100000",
                        help="numbers of reminders, comma-separated")
    parser.add_argument("--million", action="store_true", help="also 1,000,000 reminders")
    parser.add_argument("--wm", action="store_true", help="run openbox as window manager")
    parser.add_argument("--unsorted", action="store_true",
                        help="start on the random order instead of the program's own")
    parser.add_argument("--date", default="2004-04-30 10:00:00", help="the faked clock")
    parser.add_argument("--seed", type=int, default=16)
    parser.add_argument("--shots", metavar="DIR",
                        help="save the screen at the first measured start of each program")
    parser.add_argument("--timeout", type=float, default=120.0, help="seconds per start")
    parser.add_argument("--also", action="append", default=[], metavar="OTHER_BUILD",
                        help="another build of the program, measured in the same alternation")
    args = parser.parse_args()

    sizes = [int(size) for size in args.sizes.split(",") if size]
    if args.million:
        sizes.append(1_000_000)
    # The bare window comes last; every build before it is compared with it.
    programs = [os.path.realpath(path) for path in [args.program, *args.also, args.bare]]
    bare = len(programs) - 1
    for program in programs:
        if not os.access(program, os.X_OK):
            sys.exit(f"{program} is not built")
    rng = random.Random(args.seed)

    for index, program in enumerate(programs):
        print(f"{('program' if index == 0 else 'also' if index < bare else 'bare'):<7} {program}")
    print(f"{args.pairs} alternating pairs per size, clock {args.date}, "
          f"{'openbox' if args.wm else 'no window manager'}, "
          f"{'random order' if args.unsorted else 'file in the program order'}")
    print(f"{'reminders':>9} {'file':>9}  {'':13}{'min':>7} {'median':>7} {'max':>7}     "
          f"{'ratio':>5}  peak RSS (median, max)")
    with Display(args.wm) as display:
        for size in sizes:
            reminders = reminder_file(size, rng)
            # Also the warm-up: the program's first start sorts the file and saves it.
            _, ordered, settings = start_and_measure(display, programs[0], reminders, args.date,
                                                     args.timeout, settle=True)
            if not args.unsorted:
                left = ordered.count(b"\r\n")
                if left != size:
                    sys.exit(f"the program left {left} of {size} lines")
                reminders = ordered
            for which, program in enumerate(programs[1:bare], 1):
                # Builds compared with each other must agree on the file.
                _, left, _ = start_and_measure(display, program, reminders, args.date,
                                               args.timeout, settings=settings, settle=True)
                if left != ordered:
                    sys.exit(f"{program} left the file other than {programs[0]}")
            start_and_measure(display, programs[bare], reminders, args.date, args.timeout,
                              settings=settings)
            runs = tuple([] for _ in programs)
            for pair in range(args.pairs):
                # Each round starts with the next program, so none always follows the same one.
                shift = pair % len(programs)
                for which in [*range(shift, len(programs)), *range(shift)]:
                    shot = None
                    if args.shots and pair == 0:
                        os.makedirs(args.shots, exist_ok=True)
                        name = "bare" if which == bare else f"kvetolik{which or ''}"
                        shot = os.path.join(args.shots, f"{size}-{name}.png")
                    run, _, _ = start_and_measure(display, programs[which], reminders,
                                                  args.date, args.timeout, shot, settings)
                    runs[which].append(run)
            for which in range(len(programs)):
                times = [run.seconds for run in runs[which]]
                peaks = [run.peak_kib for run in runs[which]]
                head = (f"{size:>9,} {len(reminders) / 1e6:>7.2f}MB" if which == 0
                        else " " * 19)
                if which == bare:
                    name, tail = "bare window", " " * 5
                else:
                    name = "Kvetolík" if which == 0 else f"also {which}"
                    ratio = statistics.median(
                        k.seconds / b.seconds for k, b in zip(runs[which], runs[bare]))
                    tail = f"{ratio:5.2f}"
                print(f"{head}  {name:<13}{spread(times, 1000, 'ms')}  {tail}  "
                      f"{statistics.median(peaks) / 1024:6.1f} {max(peaks) / 1024:6.1f} MiB",
                      flush=True)

if __name__ == "__main__":
    main()
