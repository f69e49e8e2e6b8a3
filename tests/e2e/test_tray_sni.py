#!/usr/bin/python3
"""On a StatusNotifierItem host, as on KDE Plasma, GNOME with AppIndicators and most panels of
today: minimising registers the program's icon with the host and takes the window off the
screen; a left click on the icon brings it back; a right click opens the host's menu of the icon
with "Obnoviť" and "Koniec", which the host reads from the program over D-Bus; "Obnoviť" brings
the window back and "Koniec" ends the program.

usage: test_tray_sni.py PROGRAM ARTIFACT_DIR"""

import a11y
import pyatspi

from common import CAPTION, exit_code, reminder_line, run_e2e, start_program, wait_until
from desktop import WATCHER

HOST = "gtk-sni-tray-standalone"


def registered_items(desktop):
    return desktop.bus_property(WATCHER, "/StatusNotifierWatcher", WATCHER,
                                "RegisteredStatusNotifierItems") or []


def host_application():
    registry = pyatspi.Registry.getDesktop(0)
    for i in range(registry.childCount):
        application = registry.getChildAtIndex(i)
        if application is not None and application.name == HOST:
            return application
    return None


def centre(node):
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.x + extents.width // 2, extents.y + extents.height // 2


def showing_nodes(role):
    host = host_application()
    if host is None:
        return []
    return [node for node in a11y.walk(host) if node.getRoleName() == role and a11y.showing(node)]


def main(run, desktop, checks):
    workdir = run.workdir(reminders=[reminder_line(30, 4, "Zubár")])
    process = start_program(desktop, run.program, workdir, "2004-04-30 10:00:00")
    window = desktop.find_window(CAPTION)
    checks.true("the window appears", window)
    if not window:
        checks.finish()

    def minimise():
        desktop.run(["xdotool", "windowminimize", window])
        icons = wait_until(lambda: registered_items(desktop) and showing_nodes("icon"))
        return centre(icons[0]) if icons else None

    def comes_back(what):
        checks.true(what, wait_until(
            lambda: desktop.find_window(CAPTION, timeout=0.2), timeout=10))
        checks.true(what + ": the icon leaves the host",
                    wait_until(lambda: not registered_items(desktop), timeout=5))
        checks.equal(what + ": the program's exit status while it runs", process.poll(),
                     None)

    def open_menu(icon):
        desktop.click(icon, 3)
        items = wait_until(lambda: showing_nodes("menu item"), timeout=5) or []
        return {item.name: centre(item) for item in items}, [item.name for item in items]

    icon = minimise()
    checks.true("the icon is registered with the host", icon)
    checks.true("the window is off the screen",
                not desktop.find_window(CAPTION, timeout=0.2))
    run.screenshot("tray-sni.png")
    if not icon:
        checks.finish()
    desktop.click(icon, 1)
    comes_back("a left click on the icon brings the window back")

    items, names = open_menu(minimise())
    run.screenshot("tray-sni-menu.png")
    checks.equal("a right click shows the icon's menu", names, ["Obnoviť", "Koniec"])
    if "Obnoviť" in items:
        desktop.click(items["Obnoviť"])
        comes_back("Obnoviť brings the window back")

    items, names = open_menu(minimise())
    checks.equal("the menu comes again on the next minimise", names,
                 ["Obnoviť", "Koniec"])
    if "Koniec" in items:
        desktop.click(items["Koniec"])
    checks.equal("Koniec from the icon's menu ends the program with code",
                 exit_code(process), 0)


if __name__ == "__main__":
    run_e2e(main, tray="sni")
