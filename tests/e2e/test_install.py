#!/usr/bin/python3
"""The program as a desktop installs it: `cmake --install` into a temporary prefix puts the
executable, the menu entry, the entry for the start at login, the icons and the AppStream
description in place; the entries and the description pass their validators; the manual page is
there in English and in Slovak, each naming every option the program's help names; the licence
(GPL-3.0-or-later) and the changelog are where Debian keeps them, in Debian's formats, and name
the address that the about panel shows; the help and the
version answer without a screen; started from its menu entry with an empty XDG_DATA_HOME, the
program keeps its DATA folder in $XDG_DATA_HOME/kvetolik and not in the working directory, and
it loads Qt Print Support only when the printer set-up opens, through its print module in the
program's own library folder.

usage: test_install.py PROGRAM ARTIFACT_DIR BUILD_DIR"""

import glob
import gzip
import os
import re
import shutil
import subprocess
import tempfile
import xml.etree.ElementTree as ElementTree

from common import (CAPTION, PRINT_MODULE, QT_PRINT_SUPPORT, SETUP_BUTTON, mapped_named,
                    run_e2e, wait_until)

ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
APP_ID = "io.github.kvetolik.Kvetolik"
FORM = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "window",
                    "Kvetolik.ui")
# Names that RFC 2606 keeps for examples and tests: no one can be reached there.
PLACEHOLDER_DOMAIN = re.compile(r"(^|\.)(example\.(org|com|net)|invalid|test|localhost)$")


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
    metainfo = os.path.join(prefix, "share", "metainfo", f"{APP_ID}.metainfo.xml")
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

    check_metainfo(checks, metainfo)

    theme = os.path.join(prefix, "share", "icons", "hicolor")
    checks.true("the scalable icon is installed",
                os.path.isfile(os.path.join(theme, "scalable", "apps", "kvetolik.svg")))
    for size in ICON_SIZES:
        size_found, ink = png_size_and_ink(
            os.path.join(theme, f"{size}x{size}", "apps", "kvetolik.png"))
        checks.equal(f"the {size}x{size} icon's size", size_found, (size, size))
        checks.true(f"the {size}x{size} icon shows the picture", ink)
    return menu


def about_panel_address():
    """The contact address that the about panel (Label9 of the form) shows."""
    for widget in ElementTree.parse(FORM).iter("widget"):
        if widget.get("name") == "Label9":
            return widget.find("property[@name='text']/string").text
    return None


def check_metainfo(checks, path):
    root = ElementTree.parse(path).getroot()
    checks.equal("the AppStream id", root.findtext("id"), APP_ID)
    checks.equal("the AppStream licence of the program", root.findtext("project_license"),
                 "GPL-3.0-or-later")
    checks.equal("the AppStream licence of the description", root.findtext("metadata_license"),
                 "CC0-1.0")
    checks.equal("the AppStream releases name this version",
                 [release.get("version") for release in root.iter("release")], ["1.4"])
    checks.equal("the AppStream contact is the about panel's", root.findtext("update_contact"),
                 about_panel_address())


def check_contact(checks):
    address = about_panel_address() or ""
    checks.true(f"the about panel shows a contact address of the project's own: {address}",
                re.fullmatch(r"[^@\s]+@[^@\s]+\.[a-z]+", address) is not None
                and not PLACEHOLDER_DOMAIN.search(address.split("@")[-1]))


def check_licence_and_changelog(checks, prefix):
    docs = os.path.join(prefix, "share", "doc", "kvetolik")
    copyright_path = os.path.join(docs, "copyright")
    checks.true("share/doc/kvetolik/copyright is installed", os.path.isfile(copyright_path))
    if os.path.isfile(copyright_path):
        with open(copyright_path, encoding="utf-8") as f:
            text = f.read()
        paragraphs = [dict(re.findall(r"^([A-Za-z-]+): ?(.*)$", block, re.M))
                      for block in text.split("\n\n")]
        checks.equal("the copyright file is in Debian's machine-readable format",
                     paragraphs[0].get("Format"),
                     "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/")
        checks.true("the copyright file names the about panel's address",
                    f"<{about_panel_address()}>" in paragraphs[0].get("Upstream-Contact", ""))
        every_file = [p for p in paragraphs if p.get("Files") == "*"]
        checks.true("every file is under GPL-3.0-or-later",
                    len(every_file) == 1 and every_file[0].get("License") == "GPL-3+")
        checks.true("the copyright file points to the GPL's full text on the system",
                    "/usr/share/common-licenses/GPL-3" in text)

    changelog = os.path.join(docs, "changelog.gz")
    checks.true("share/doc/kvetolik/changelog.gz is installed", os.path.isfile(changelog))
    if os.path.isfile(changelog):
        with tempfile.NamedTemporaryFile("wb", suffix=".changelog") as plain:
            with gzip.open(changelog) as packed:
                plain.write(packed.read())
            plain.flush()
            parsed = subprocess.run(["dpkg-parsechangelog", "-l", plain.name],
                                    capture_output=True, text=True)
        fields = dict(re.findall(r"^([A-Za-z-]+): (.*)$", parsed.stdout, re.M))
        checks.equal("the changelog parses as Debian's and names this version",
                     (parsed.returncode, fields.get("Source"), fields.get("Version")),
                     (0, "kvetolik", "1.4"))
        checks.true("the changelog names the about panel's address",
                    f"<{about_panel_address()}>" in fields.get("Maintainer", ""))


def options_in_help(program):
    """The long options that the program's help lists."""
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    help_ = subprocess.run([program, "--help"], env=env, capture_output=True, text=True).stdout
    return sorted(set(re.findall(r"^\s+(?:-\w, )?(--[\w-]+)", help_, re.M)))


def check_manual_pages(checks, prefix, program):
    options = options_in_help(program)
    checks.true(f"the help names the options: {options}", "--user-data" in options)
    for language, folder, name_heading in (("English", "man1", "NAME"),
                                          ("Slovak", os.path.join("sk", "man1"), "MENO")):
        page = os.path.join(prefix, "share", "man", folder, "kvetolik.1.gz")
        checks.true(f"the {language} manual page is installed", os.path.isfile(page))
        if not os.path.isfile(page):
            continue
        env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80")
        shown = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", page], env=env,
                               capture_output=True, text=True)
        checks.equal(f"the {language} manual page shows without a warning",
                     (shown.returncode, shown.stderr), (0, ""))
        text = shown.stdout.replace("\u2010\n", "").replace("\u2010", "-")
        checks.true(f"the {language} manual page opens with {name_heading}",
                    re.search(rf"^{name_heading}\n\s+kvetolik - \S", text, re.M) is not None)
        missing = [option for option in options if option not in text]
        checks.equal(f"the {language} manual page names every option of the help", missing, [])
        whatis = subprocess.run(["lexgrog", page], capture_output=True, text=True)
        checks.true(f"the {language} manual page has a whatis entry: {whatis.stdout.strip()}",
                    whatis.returncode == 0 and " - " in whatis.stdout)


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


def main(run, desktop, checks):
    prefix = tempfile.mkdtemp(prefix="kvetolik-e2e-prefix-")
    run.on_end(lambda: shutil.rmtree(prefix, ignore_errors=True))
    subprocess.run(["cmake", "--install", run.build, "--prefix", prefix], check=True,
                   capture_output=True)
    menu = check_files(checks, prefix)
    check_contact(checks)
    check_licence_and_changelog(checks, prefix)
    check_manual_pages(checks, prefix, os.path.join(prefix, "bin", "kvetolik"))
    check_answers_without_a_screen(checks, os.path.join(prefix, "bin", "kvetolik"))
    if menu:
        check_start_from_menu(checks, desktop, prefix, menu, run.artifacts)


if __name__ == "__main__":
    run_e2e(main)
