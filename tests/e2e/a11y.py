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
    """Every node under `node`. A node that goes while the walk passes (a list the program
    refills, a menu that closes) is passed over: the bus then answers for an object it no
    longer has."""
    yield node
    try:
        count = node.childCount
    except Exception:
        return
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        if child is not None:
            yield from walk(child)


def _is(node, role, name):
    try:
        return node.getRoleName() == role and node.name == name
    except Exception:
        return False


def find(app, role, name):
    for node in walk(app):
        if _is(node, role, name):
            return node
    return None


def list_lines(app, name, timeout=5.0):
    """The lines of the list whose accessible name is `name`. A list that the program refills
    while it is read is read again, until one read sees it whole."""
    deadline = time.time() + timeout
    while True:
        node = find(app, "list", name)
        if node is None:
            raise AssertionError(f"no list named {name!r}")
        try:
            lines = [node.getChildAtIndex(i).name for i in range(node.childCount)]
            if node.childCount == len(lines):
                return lines
        except Exception:
            pass
        if time.time() > deadline:
            raise AssertionError(f"the list {name!r} did not hold still to be read")
        time.sleep(0.05)


def names(app, role):
    return [node.name for node in walk(app) if node.getRoleName() == role]


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def showing_node(app, role, name):
    """The node of that role and name that is on the screen, or None."""
    for node in walk(app):
        try:
            if _is(node, role, name) and showing(node):
                return node
        except Exception:
            continue
    return None


def text_of(node):
    return node.queryText().getText(0, -1)


def focused(app):
    """The node that has the keyboard focus: of the nodes in view that say they have it (a box
    and the line in it, a list and its current line), the innermost and last."""
    found = None
    for node in walk(app):
        if showing(node) and node.getState().contains(pyatspi.STATE_FOCUSED):
            found = node
    return found


def path_of(node):
    names = []
    while node is not None and node.getRoleName() != "application":
        names.append(f"{node.getRoleName()} {node.name!r}")
        node = node.parent
    return " < ".join(names)


def audit(app):
    """What a screen reader user could not tell apart or would not hear, among what the
    program shows: a control that takes the focus but has no name, two controls of one role
    with one name that no description tells apart (the lines of a list are the user's data,
    not controls), and an open menu without items."""
    faults = []
    seen = {}
    for node in walk(app):
        if node.getRoleName() == "application" or not showing(node):
            continue
        role = node.getRoleName()
        if node.getState().contains(pyatspi.STATE_FOCUSABLE) and not node.name \
                and role not in ("list item", "menu item"):
            faults.append(f"focusable without a name: {path_of(node)}")
        if role in ("menu", "popup menu") and node.childCount == 0:
            faults.append(f"an open menu without items: {path_of(node)}")
        if node.name and role != "list item":
            key = (role, node.name, node.description)
            if key in seen:
                faults.append(f"two alike: {path_of(seen[key])} and {path_of(node)}")
            seen[key] = node
    return faults
