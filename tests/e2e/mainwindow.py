"""The program's window as the end-to-end tests drive it: started at a faked date, clicked at
points of its client area, its command buttons brought up from the banner."""

import a11y
from common import CAPTION, start_program, wait_until

# Client-area point over the banner of the bottom strip.
BANNER = (100, 248 + 22)


def start_window(desktop, program, workdir, checks, fake_time="2004-04-30 10:00:00"):
    """Starts the program and waits for its window and its Today list. Returns the process,
    the client area's origin on the screen (None when no window came up) and the program's
    accessible application (None likewise)."""
    process = start_program(desktop, program, workdir, fake_time)
    window = desktop.find_window(CAPTION)
    checks.true("the window with the caption appears", window)
    if not window:
        return process, None, None
    x, y, _, _ = desktop.window_geometry(window)
    app = a11y.application(process.pid)
    wait_until(lambda: a11y.list_lines(app, "Dnes (D)") or None, timeout=5)
    return process, (x, y), app


def click_at(desktop, origin, point):
    desktop.run(["xdotool", "mousemove", str(origin[0] + point[0]), str(origin[1] + point[1]),
                 "click", "1"])


def show_command_buttons(desktop, app, origin, button):
    """Moves the mouse over the banner; true once the named command button shows."""
    desktop.run(["xdotool", "mousemove", str(origin[0] + BANNER[0]),
                 str(origin[1] + BANNER[1])])
    return bool(wait_until(lambda: (node := a11y.find(app, "push button", button))
                           and a11y.showing(node), timeout=5))
