#!/usr/bin/python3
"""The program as a desktop installs it: `cmake --install` into a temporary prefix puts the
executable, the menu entry, the entry for the start at login, the icons and the AppStream
description in place; the entries and the description pass their validators; the help and the
version answer without a screen; started from its menu entry with an empty XDG_DATA_HOME, the
program keeps its DATA folder in $XDG_DATA_HOME/kvetolik and not in the working directory, and
it loads Qt Print Support only when the printer set-up opens, through its print module in the
program's own library folder.

usage: test_install.py PROGRAM ARTIFACT_DIR BUILD_DIR"""

import glob
import os
import shutil
import subprocess
import sys
import tempfile

from common import (CAPTION, PRINT_MODULE, QT_PRINT_SUPPORT, SETUP_BUTTON, Checks, mapped_named,
                    wait_until)
from desktop import Desktop

ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def desktop_entry(path):
    """The keys of the [Desktop Entry] group."""
    keys = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if "=" in line and not line.startswith("#"):
                key, value = line.split("=", 1)
                keys[key] = value
    return keys


def validator_passes(checks, what, command):
    result = subprocess.run(command, capture_output=True, text=True)
    checks.true(f"{what} passes {command[0]}: {result.stdout}{result.stderr}",
                result.returncode == 0)


def png_size_and_ink(path):
    """(width, height) of a PNG and whether any pixel is not transparent."""
    out = subprocess.run(["identify", "-format", "%w %h %[fx:maxima.a]", path],
                         capture_output=True, text=True).stdout.split()
    if len(out) != 3:
        return None, False
    return (int(out[0]), int(out[1])), float(out[2]) > 0


def check_files(checks, prefix):
    program = os.path.join(prefix, "bin", "kvetolik")
    checks.true("the program is installed as bin/kvetolik",
                os.path.isfile(program) and os.access(program, os.X_OK))
    modules = glob.glob(os.path.join(prefix, "lib*", "**", "kvetolik", PRINT_MODULE),
                        recursive=True)
    checks.equal("the print module is installed once, in the program's library folder",
                 len(modules), 1)

    menu = os.path.join(prefix, "share", "applications", "kvetolik.desktop")
    autostart = os.path.join(prefix, "etc", "xdg", "autostart", "kvetolik.desktop")
    metainfo = os.path.join(prefix, "share", "metainfo", "org.example.kvetolik.metainfo.xml")
    for path in (menu, autostart, metainfo):
        checks.true(f"{os.path.relpath(path, prefix)} is installed", os.path.isfile(path))
    if not all(os.path.isfile(path) for path in (menu, autostart, metainfo)):
        return None

    entry = desktop_entry(menu)
    checks.equal("the menu entry's name", entry.get("Name"), "Kvetolík")
    checks.equal("the menu entry's categories", entry.get("Categories"), "Office;Calendar;")
    checks.equal("the menu entry's icon", entry.get("Icon"), "kvetolik")
    checks.true("the menu entry has a Slovak comment", entry.get("Comment", "").startswith("Ročné"))
    checks.equal("the menu entry starts the program on the user's data folder",
                 entry.get("Exec"), "kvetolik --user-data")
    login = desktop_entry(autostart)
    checks.equal("the start at login uses the user's data folder too", login.get("Exec"),
                 "kvetolik --user-data")
    checks.equal("the start at login can be switched off in the desktop's settings",
                 login.get("X-GNOME-Autostart-enabled"), "true")
    validator_passes(checks, "the menu entry", ["desktop-file-validate", menu])
    validator_passes(checks, "the entry for the start at login", ["desktop-file-validate", autostart])
    validator_passes(checks, "the AppStream description",
                     ["appstreamcli", "validate", "--no-net", "--pedantic", metainfo])

    theme = os.path.join(prefix, "share", "icons", "hicolor")
    checks.true("the scalable icon is installed",
                os.path.isfile(os.path.join(theme, "scalable", "apps", "kvetolik.svg")))
    for size in ICON_SIZES:
        size_found, ink = png_size_and_ink(
            os.path.join(theme, f"{size}x{size}", "apps", "kvetolik.png"))
        checks.equal(f"the {size}x{size} icon's size", size_found, (size, size))
        checks.true(f"the {size}x{size} icon shows the picture", ink)
    return menu


def check_answers_without_a_screen(checks, program):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    version = subprocess.run([program, "--version"], env=env, capture_output=True, text=True)
    checks.equal("--version answers without a screen", (version.returncode, version.stdout),
                 (0, "kvetolik 1.4\n"))
    help_ = subprocess.run([program, "--help"], env=env, capture_output=True, text=True)
    checks.true("--help answers without a screen and names the options",
                help_.returncode == 0 and "--user-data" in help_.stdout
                and "--folder" in help_.stdout)
    wrong = subprocess.run([program, "--nic"], env=env, capture_output=True, text=True)
    checks.true("a mistyped option is refused", wrong.returncode != 0)


def check_start_from_menu(checks, desktop, prefix, menu, artifacts):
    data_home = tempfile.mkdtemp(prefix="kvetolik-e2e-data-")
    workdir = tempfile.mkdtemp(prefix="kvetolik-e2e-cwd-")
    env = dict(desktop.env)
    env["XDG_DATA_HOME"] = data_home
    env["PATH"] = os.path.join(prefix, "bin") + os.pathsep + env.get("PATH", "")
    pid = None
    try:
        # The desktop's own launcher reads the entry and runs its Exec line; the program
        # keeps the launcher's output, so that goes to a file that outlives the launcher.
        with open(os.path.join(artifacts, "installed.log"), "wb") as log:
            subprocess.run(["gio", "launch", menu], cwd=workdir, env=env, check=True,
                           stdout=log, stderr=log)
        window = desktop.find_window(CAPTION)
        checks.true("the program started from its menu entry shows its window", window)
        if window:
            pid = int(desktop.run(["xdotool", "getwindowpid", window]).strip())
        reminders = os.path.join(data_home, "kvetolik", "DATA", "PAMATAJ.ANO")
        checks.true("DATA is created in $XDG_DATA_HOME/kvetolik",
                    wait_until(lambda: os.path.isfile(reminders), timeout=5))
        checks.true("the working directory stays untouched", os.listdir(workdir) == [])
        desktop.screenshot(os.path.join(artifacts, "installed.png"))
        if pid:
            check_print_module_loads_on_use(checks, desktop, prefix, window, pid)
    finally:
        if pid:
            os.kill(pid, 15)
        shutil.rmtree(data_home, ignore_errors=True)
        shutil.rmtree(workdir, ignore_errors=True)


def check_print_module_loads_on_use(checks, desktop, prefix, window, pid):
    checks.equal("the window is up without Qt Print Support",
                 mapped_named(pid, QT_PRINT_SUPPORT), [])
    x, y, _, _ = desktop.window_geometry(window)
    desktop.run(["xdotool", "mousemove", str(x + SETUP_BUTTON[0]), str(y + SETUP_BUTTON[1]),
                 "click", "1"])

    def setup_dialog():
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                               env=desktop.env, capture_output=True, text=True).stdout.split()
        return [other for other in found if other != window]

    checks.true("the printer set-up opens", wait_until(setup_dialog, timeout=15))
    modules = mapped_named(pid, PRINT_MODULE)
    checks.true(f"the set-up loaded the installed print module: {modules}",
                len(modules) == 1 and os.path.dirname(modules[0]).endswith("/kvetolik")
                and modules[0].startswith(os.path.realpath(prefix) + "/lib"))
    checks.true("Qt Print Support is loaded with it", mapped_named(pid, QT_PRINT_SUPPORT))
    desktop.run(["xdotool", "key", "Escape"])


def main():
    artifacts, build = sys.argv[2], sys.argv[3]
    os.makedirs(artifacts, exist_ok=True)
    checks = Checks()
    prefix = tempfile.mkdtemp(prefix="kvetolik-e2e-prefix-")
    try:
        subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True,
                       capture_output=True)
        menu = check_files(checks, prefix)
        check_answers_without_a_screen(checks, os.path.join(prefix, "bin", "kvetolik"))
        if menu:
            with Desktop() as desktop:
                check_start_from_menu(checks, desktop, prefix, menu, artifacts)
    finally:
        shutil.rmtree(prefix, ignore_errors=True)
    checks.finish()


if __name__ == "__main__":
    main()
