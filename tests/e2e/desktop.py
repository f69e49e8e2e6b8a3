"""A private X desktop for the end-to-end tests: Xvfb, a session bus with the accessibility
bus, openbox as window manager and a notification area: trayer, an XEmbed tray as older panels
have, or a StatusNotifierItem host as on KDE Plasma, GNOME with AppIndicators and most panels
of today (status-notifier-watcher with gtk-sni-tray-standalone), and a keyboard with keys of
their own for the Slovak letters. Runs under Debian's own /usr/bin/python3, which has pyatspi."""

import os
import shutil
import subprocess
import tempfile
import time

from Xlib import display as xdisplay

import keyboard


WATCHER = "org.kde.StatusNotifierWatcher"

# Qt's double-click interval is 400 ms: a second press of a button at the same point within it
# reaches a widget as a double click only.
DOUBLE_CLICK_SECONDS = 0.4


class Desktop:
    def __init__(self, width=1024, height=768, tray="xembed", display=None):
        """display (":81") names the X display to start; by default the server takes the first
        one free."""
        self.display = display
        self.width = width
        self.height = height
        self.tray = tray
        self.processes = []
        self.env = dict(os.environ)
        self.runtime_dir = None
        self._last_click = None

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.stop()

    def _spawn(self, args, **kw):
        process = subprocess.Popen(args, env=self.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, **kw)
        self.processes.append(process)
        return process

    def start(self):
        read_end, write_end = os.pipe()
        # -noreset: a server left without clients for a moment would start afresh and drop
        # the keys given to the Slovak letters. It writes its display number once it is ready.
        where = [self.display] if self.display else []
        xvfb = subprocess.Popen(
            ["Xvfb"] + where + ["-displayfd", str(write_end), "-noreset", "-screen", "0",
                                f"{self.width}x{self.height}x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(xvfb)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            display = pipe.readline().strip()
        if not display:
            raise RuntimeError("Xvfb did not start")
        self.env["DISPLAY"] = ":" + display
        self.runtime_dir = tempfile.mkdtemp(prefix="kvetolik-e2e-run-")
        os.chmod(self.runtime_dir, 0o700)
        self.env["XDG_RUNTIME_DIR"] = self.runtime_dir

        bus = subprocess.run(["dbus-launch", "--sh-syntax"], env=self.env, check=True,
                             capture_output=True, text=True).stdout
        for line in bus.splitlines():
            if "=" in line and line.startswith("DBUS_SESSION_BUS_"):
                name, value = line.split("=", 1)
                self.env[name] = value.rstrip(";").strip("'")
        self.bus_pid = int(self.env["DBUS_SESSION_BUS_PID"])
        os.environ.update({k: self.env[k] for k in
                           ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR")})
        self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        self._spawn(["openbox"])
        # A program started before these are up would find no accessibility bus, map its
        # window unmanaged or see no tray.
        if not self._wait_for(lambda: self.bus_name_has_owner("org.a11y.Bus")):
            raise RuntimeError("the accessibility bus did not start")
        if not self._wait_for(self._window_manager_runs):
            raise RuntimeError("openbox did not start")
        # The program's accessibility tree is how the tests read what the window shows.
        self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.env["QT_ACCESSIBILITY"] = "1"
        if self.tray == "sni":
            self._spawn(["status-notifier-watcher"])
            if not self._wait_for(lambda: self.bus_property(WATCHER, "/StatusNotifierWatcher",
                                                            WATCHER, "ProtocolVersion")):
                raise RuntimeError("status-notifier-watcher did not start")
            self._spawn(["gtk-sni-tray-standalone", "--bottom", "--end", "--length", "1 % 4"])
            if not self._wait_for(lambda: self.bus_property(
                    WATCHER, "/StatusNotifierWatcher", WATCHER,
                    "IsStatusNotifierHostRegistered") == "true"):
                raise RuntimeError("gtk-sni-tray-standalone did not register as host")
        else:
            self._spawn(["trayer", "--edge", "bottom", "--align", "right", "--widthtype",
                         "pixel", "--width", "120", "--heighttype", "pixel", "--height", "32",
                         "--transparent", "false", "--tint", "0x404040", "--SetDockType",
                         "true"])
            if not self._wait_for(self._xembed_tray_runs):
                raise RuntimeError("trayer did not take the notification area")
        keyboard.give_slovak_keys(self.env["DISPLAY"])

    def _root_query(self, query):
        connection = xdisplay.Display(self.env["DISPLAY"])
        try:
            return query(connection)
        finally:
            connection.close()

    def _window_manager_runs(self):
        """Whether a window manager has announced itself on the root window."""
        def query(connection):
            atom = connection.intern_atom("_NET_SUPPORTING_WM_CHECK")
            return connection.screen().root.get_full_property(atom, 0) is not None
        return self._root_query(query)

    def _xembed_tray_runs(self):
        def query(connection):
            atom = connection.intern_atom("_NET_SYSTEM_TRAY_S0")
            return connection.get_selection_owner(atom) != 0
        return self._root_query(query)

    def bus_name_has_owner(self, name):
        reply = subprocess.run(
            ["gdbus", "call", "--session", "--dest", "org.freedesktop.DBus", "--object-path",
             "/org/freedesktop/DBus", "--method", "org.freedesktop.DBus.NameHasOwner", name],
            env=self.env, capture_output=True, text=True)
        return reply.returncode == 0 and reply.stdout.strip() == "(true,)"

    @staticmethod
    def _wait_for(condition, timeout=10.0):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if condition():
                return True
            time.sleep(0.1)
        return False

    def bus_property(self, service, path, interface, name):
        """A property of a session-bus object as text (a string, number or "true"), or None;
        a list of strings comes as a Python list."""
        reply = subprocess.run(
            ["gdbus", "call", "--session", "--dest", service, "--object-path", path,
             "--method", "org.freedesktop.DBus.Properties.Get", interface, name],
            env=self.env, capture_output=True, text=True)
        if reply.returncode != 0:
            return None
        value = reply.stdout.strip()
        # gdbus prints "(<value>,)"; the value may carry a type prefix ("uint32 0", "@as []").
        value = value[2:-3] if value.startswith("(<") and value.endswith(">,)") else value
        for prefix in ("uint32 ", "int32 ", "objectpath ", "@as "):
            if value.startswith(prefix):
                value = value[len(prefix):]
        if value.startswith("["):
            return [item.strip().strip("'") for item in value[1:-1].split(",") if item.strip()]
        return value.strip("'")

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
        for process in self.processes:
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
        self.processes = []
        try:
            os.kill(self.bus_pid, 15)
        except (AttributeError, ProcessLookupError):
            pass
        if self.runtime_dir:
            shutil.rmtree(self.runtime_dir, ignore_errors=True)

    def run(self, args, **kw):
        return subprocess.run(args, env=self.env, check=True, capture_output=True, text=True,
                              **kw).stdout

    def find_window(self, name, timeout=10.0):
        """The X window id of the visible window with exactly this name."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{name}$"],
                                   env=self.env, capture_output=True, text=True).stdout.split()
            if found:
                return found[0]
            time.sleep(0.1)
        return None

    def window_geometry(self, window_id):
        """(x, y, width, height) of a window's client area, from xwininfo."""
        info = self.run(["xwininfo", "-id", window_id])
        values = {}
        for line in info.splitlines():
            line = line.strip()
            for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
                if line.startswith(key + ":"):
                    values[key] = int(line.split(":")[1])
        return (values["Absolute upper-left X"], values["Absolute upper-left Y"],
                values["Width"], values["Height"])

    def click(self, point, button=1):
        """Moves the mouse to a screen point and clicks there, as a person would: a click on
        the point and button of the one before waits out the double-click interval."""
        if self._last_click is not None:
            last_point, last_button, last_time = self._last_click
            if (last_point, last_button) == (point, button):
                time.sleep(max(0.0, last_time + DOUBLE_CLICK_SECONDS + 0.1 - time.time()))
        self.run(["xdotool", "mousemove", str(point[0]), str(point[1]), "click", str(button)])
        self._last_click = (point, button, time.time())

    def screenshot(self, path):
        self.run(["import", "-window", "root", path])
        return path
