"""Reads what the program shows through the accessibility tree."""

import time

import pyatspi


def application(pid, timeout=10.0):
    deadline = time.time() + timeout
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:
                continue
        time.sleep(0.2)
    raise RuntimeError(f"no accessible application for process {pid}")


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def find(app, role, name):
    for node in walk(app):
        if node.getRoleName() == role and node.name == name:
            return node
    return None


def list_lines(app, name):
    """The lines of the list whose accessible name is `name`."""
    node = find(app, "list", name)
    if node is None:
        raise AssertionError(f"no list named {name!r}")
    return [node.getChildAtIndex(i).name for i in range(node.childCount)]


def names(app, role):
    return [node.name for node in walk(app) if node.getRoleName() == role]


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)
