"""How often an idle program wakes up: the context switches that the kernel counts for it."""

import glob
import time


def switches(status_file, kinds=("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
    """The context switches of one thread, of the kinds named, summed."""
    total = 0
    with open(status_file) as status:
        for line in status:
            name, _, value = line.partition(":")
            if name in kinds:
                total += int(value)
    return total


def all_threads(pid, **kinds):
    total = 0
    for status_file in glob.glob(f"/proc/{pid}/task/*/status"):
        try:
            total += switches(status_file, **kinds)
        except FileNotFoundError:
            pass  # a thread that ended while it was read
    return total


def per_second(pid, seconds, **kinds):
    """Context switches a second over the next seconds: of the main thread, of all threads."""
    main_before, all_before = switches(f"/proc/{pid}/status", **kinds), all_threads(pid, **kinds)
    time.sleep(seconds)
    main_after, all_after = switches(f"/proc/{pid}/status", **kinds), all_threads(pid, **kinds)
    return (main_after - main_before) / seconds, (all_after - all_before) / seconds
