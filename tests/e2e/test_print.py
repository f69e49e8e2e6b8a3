#!/usr/bin/python3
"""Printing as its users do it, to a real print server with a PDF printer: the print button's
menu, "DZPO", the print dialog, and the PDF that the printer writes; cancelling the dialog
puts the lists back, and a printer that refuses the job is reported. Skips itself, saying why, where no print server can be started.

usage: test_print.py PROGRAM ARTIFACT_DIR"""

import os
import re
import shutil
import subprocess
import sys
import time

import a11y
import pdftext
import printserver
from common import (CAPTION, PRINT_MODULE, QT_PRINT_SUPPORT, SETUP_BUTTON, mapped_named,
                    reminder_line, run_e2e, start_program, wait_until)

LISTS = ("Dnes (D)", "Zajtra (Z)", "Pozajtra (P)", "Ostatné (O)")
HEADINGS = ("Dnes", "Zajtra", "Pozajtra", "Ostatné")
DATE = "30.04.2004"

# Today, nothing tomorrow, the day after, and more later than one page holds.
REMINDERS = [reminder_line(30, 4, "Zubár"), reminder_line(30, 4, "Účty za plyn"),
             reminder_line(2, 5, "Ďatelina"), reminder_line(2, 5, "Kino"),
             reminder_line(2, 5, "Šťastie")]
REMINDERS += [reminder_line(4, 5, f"Výročie č. {n}") for n in range(1, 81)]

PRINT_BUTTON = (592 + 44 // 2, 152 + 41 // 2)


def readable(expected):
    """A pattern for a line as the text of the printer's PDF gives it back: the print server's
    step through PostScript keeps the letters of the Western code page readable and draws the
    others (č, ď, ľ, ň, ť) as pictures, which the text reads as a blank or not at all. The
    pages themselves show every letter (see the screenshot of the printed page)."""
    pattern = ""
    for char in pdftext.single_blanks(expected):
        try:
            char.encode("cp1252")
            pattern += re.escape(char)
        except UnicodeEncodeError:
            pattern += " ?"
    return pattern


def other_windows(desktop, pid, main_window):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                           env=desktop.env, capture_output=True, text=True).stdout.split()
    return [window for window in found if window != main_window]


def open_print_menu(desktop, pid, main_window, origin):
    desktop.run(["xdotool", "mousemove", str(origin[0] + PRINT_BUTTON[0]),
                 str(origin[1] + PRINT_BUTTON[1]), "click", "1"])
    return wait_until(lambda: other_windows(desktop, pid, main_window), timeout=5)


def print_dialog(desktop, pid, main_window):
    """The program's window besides the main one while the print dialog is open."""
    windows = other_windows(desktop, pid, main_window)
    return windows[0] if windows else None


def page_count_shown(app):
    label = a11y.find(app, "label", "Počet strán A4")
    return label is not None and a11y.showing(label)


def start_dzpo(checks, desktop, pid, main_window, origin, when):
    menu = open_print_menu(desktop, pid, main_window, origin)
    checks.true(f"{when}: the print button opens the print menu", menu)
    if not menu:
        return None
    # From the bottom of the menu: "Všetko", then "DZPO".
    desktop.run(["xdotool", "key", "Up", "Up", "Return"])
    wait_until(lambda: not other_windows(desktop, pid, main_window), timeout=5)
    dialog = wait_until(lambda: print_dialog(desktop, pid, main_window), timeout=15)
    checks.true(f"{when}: the print dialog opens", dialog)
    return dialog


def check_lists_back(checks, app, when):
    checks.true(f"{when}: the page count is hidden again",
                wait_until(lambda: not page_count_shown(app), timeout=5))
    for name in LISTS:
        node = a11y.find(app, "list", name)
        checks.true(f"{when}: {name} is in view", node is not None and a11y.showing(node))


def check_pdf(checks, path, expected):
    fields = pdftext.info(path)
    checks.true(f"the job's title {DATE} names the PDF: {fields.get('Title')!r}",
                DATE in fields.get("Title", ""))
    checks.equal("pages of the printed PDF", fields.get("Pages"), "2")
    printed = pdftext.lines(path)
    checks.equal("lines of the printed PDF", len(printed), len(expected))
    margin = printed[0].left if printed else 0
    for index, ((text, indented), line) in enumerate(zip(expected, printed)):
        checks.true(f"line {index + 1} reads {text!r}: {line.text!r}",
                    re.fullmatch(readable(text), line.text))
        checks.true(f"line {index + 1} is {'indented' if indented else 'at the margin'}: "
                    f"{line.left - margin:.1f} pt", abs(line.left - margin - (10 if indented else 0)) < 1)
        checks.equal(f"page of line {index + 1}", line.page, 1 if index < 74 else 2)


def main(run, desktop, checks, server):
    workdir = run.workdir(reminders=REMINDERS)
    desktop.env["CUPS_SERVER"] = server.socket
    process = start_program(desktop, run.program, workdir, "2004-04-30 10:00:00")
    window = desktop.find_window(CAPTION)
    checks.true("the window appears", window)
    if not window:
        checks.finish()
    x, y, _, _ = desktop.window_geometry(window)
    app = a11y.application(process.pid)
    wait_until(lambda: a11y.list_lines(app, "Ostatné (O)") or None, timeout=5)
    shown = {name: a11y.list_lines(app, name) for name in LISTS}
    expected = [(DATE, False)]
    for heading, name in zip(HEADINGS, LISTS):
        expected.append((heading, False))
        expected += [(line, True) for line in shown[name]]
    checks.equal("lines DZPO prints", len(expected), 90)
    checks.equal("the window is up without Qt Print Support",
                 mapped_named(process.pid, QT_PRINT_SUPPORT), [])

    # The page and printer set-up opens over the window and closes again.
    desktop.run(["xdotool", "mousemove", str(x + SETUP_BUTTON[0]),
                 str(y + SETUP_BUTTON[1]), "click", "1"])
    setup = wait_until(lambda: print_dialog(desktop, process.pid, window), timeout=15)
    checks.true("the set-up button opens the page and printer set-up", setup)
    if setup:
        time.sleep(0.5)
        run.screenshot("printer-setup.png")
        desktop.run(["xdotool", "key", "Escape"])
        checks.true("Esc closes the set-up", wait_until(
            lambda: print_dialog(desktop, process.pid, window) is None, timeout=5))

    # Cancelled: nothing is printed and the lists come back.
    dialog = start_dzpo(checks, desktop, process.pid, window, (x, y), "cancel")
    if dialog:
        checks.true("the page count shows while the dialog is open",
                    page_count_shown(app))
        checks.true("the count is 2 pages", a11y.find(app, "label", "2") is not None)
        time.sleep(0.5)
        run.screenshot("print-preview.png")
        desktop.run(["xdotool", "key", "Escape"])
        checks.true("Esc closes the dialog",
                    wait_until(lambda: print_dialog(desktop, process.pid, window) is None, timeout=5))
        check_lists_back(checks, app, "after cancelling")
        run.screenshot("print-cancelled.png")

    # Confirmed: the printer writes the PDF.
    dialog = start_dzpo(checks, desktop, process.pid, window, (x, y), "print")
    if dialog:
        desktop.run(["xdotool", "key", "Return"])
        checks.true("Enter prints and closes the dialog",
                    wait_until(lambda: print_dialog(desktop, process.pid, window) is None, timeout=10))
        check_lists_back(checks, app, "after printing")
        pdfs = server.wait_for_pdfs(1)
        checks.equal("PDF files the printer wrote", len(pdfs), 1)
        if pdfs:
            check_pdf(checks, pdfs[0], expected)
            # The printed pages, for a person to look at.
            shutil.copy(pdfs[0], os.path.join(run.artifacts, "print-dzpo.pdf"))
            desktop.run(["pdftoppm", "-r", "100", "-png", pdfs[0],
                         os.path.join(run.artifacts, "print-page")])
        else:
            print(server.log())
    # The set-up and the print loaded the print module from beside the executable, and
    # Qt's with it.
    checks.equal("the print module that printed",
                 mapped_named(process.pid, PRINT_MODULE),
                 [os.path.join(os.path.dirname(os.path.realpath(run.program)), PRINT_MODULE)])
    checks.true("Qt Print Support is loaded after printing",
                mapped_named(process.pid, QT_PRINT_SUPPORT))
    checks.true("no error was reported", not other_windows(desktop, process.pid, window))

    # Refused by the printer: the error report says so, and the lists come back.
    server.refuse_jobs()
    dialog = start_dzpo(checks, desktop, process.pid, window, (x, y), "refused")
    if dialog:
        desktop.run(["xdotool", "key", "Return"])
        report = wait_until(lambda: desktop.find_window("Kvetolík", timeout=0.2), 10)
        checks.true("a refused print is reported in a message box", report)
        message = wait_until(lambda: [name for name in a11y.names(app, "label")
                                      if "úlohu neprijala" in name], timeout=5)
        checks.true(f"the report says the printer refused the job: {message}",
                    message and message[0].startswith(
                        "Tlač sa nepodarila: tlačiareň „KvetolikPDF“ úlohu neprijala"))
        check_lists_back(checks, app, "while the refusal is reported")
        run.screenshot("print-refused.png")
        if report:
            desktop.run(["xdotool", "key", "Return"])
            checks.true("the report closes", wait_until(
                lambda: not other_windows(desktop, process.pid, window), timeout=5))
        checks.equal("PDF files after the refused print", len(server.pdfs()), 1)
    checks.true("the program is still running", process.poll() is None)


if __name__ == "__main__":
    reason = printserver.unavailable()
    if reason:
        # tools/setup installs the print server: a machine without one has missed a step.
        print(f"FAIL: no print server can be started here: {reason}")
        sys.exit(1)
    run_e2e(main, printserver.PrintServer())
