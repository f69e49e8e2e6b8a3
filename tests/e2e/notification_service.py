#!/usr/bin/python3
"""A desktop notification service (org.freedesktop.Notifications) for the end-to-end tests: it
owns the name on the session bus of its environment, writes every message it is sent to LOG as
a line of JSON, and clicks a message when a test calls its Click(id) method
(interface test.NotificationRecorder): the click reaches the program as the service's
ActionInvoked signal, as a person's click on the message would.

usage: notification_service.py LOG"""

import json
import os
import subprocess
import sys
import time

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"
RECORDER = "test.NotificationRecorder"

INTERFACES = f"""
<node>
  <interface name="{NAME}">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{{sv}}" direction="in"/><arg type="i" direction="in"/>
      <arg type="u" direction="out"/>
    </method>
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
    <signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
    <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
  </interface>
  <interface name="{RECORDER}">
    <method name="Click"><arg type="u" direction="in"/></method>
  </interface>
</node>"""


class Service:
    def __init__(self, log_path):
        self.log_path = log_path
        self.last_id = 0
        self.loop = GLib.MainLoop()

    def call(self, connection, sender, path, interface, method, parameters, invocation):
        if method == "Notify":
            app_name, replaces_id, icon, summary, body, actions, hints, timeout = \
                parameters.unpack()
            if replaces_id:
                message_id = replaces_id
            else:
                self.last_id += 1
                message_id = self.last_id
            with open(self.log_path, "a", encoding="utf-8") as log:
                log.write(json.dumps({"id": message_id, "app_name": app_name,
                                      "replaces_id": replaces_id, "app_icon": icon,
                                      "summary": summary, "body": body, "actions": actions,
                                      "hints": hints, "expire_timeout": timeout}) + "\n")
            invocation.return_value(GLib.Variant("(u)", (message_id,)))
        elif method == "GetCapabilities":
            invocation.return_value(GLib.Variant("(as)", (["actions", "body"],)))
        elif method == "GetServerInformation":
            invocation.return_value(
                GLib.Variant("(ssss)", ("recorder", "kvetolik tests", "1", "1.2")))
        elif method == "CloseNotification":
            (message_id,) = parameters.unpack()
            connection.emit_signal(None, PATH, NAME, "NotificationClosed",
                                   GLib.Variant("(uu)", (message_id, 3)))
            invocation.return_value(None)
        elif method == "Click":
            (message_id,) = parameters.unpack()
            connection.emit_signal(None, PATH, NAME, "ActionInvoked",
                                   GLib.Variant("(us)", (message_id, "default")))
            invocation.return_value(None)

    def bus_acquired(self, connection, _name):
        node = Gio.DBusNodeInfo.new_for_xml(INTERFACES)
        for interface in node.interfaces:
            connection.register_object(PATH, interface, self.call, None, None)

    def run(self):
        Gio.bus_own_name(Gio.BusType.SESSION, NAME, Gio.BusNameOwnerFlags.NONE,
                         self.bus_acquired, None, lambda *_: self.loop.quit())
        self.loop.run()


class Recorder:
    """The service run for a test on a desktop's session bus: what it was sent, and its
    clicks."""

    def __init__(self, desktop, log_path):
        self.desktop = desktop
        self.log_path = log_path
        open(log_path, "w").close()
        # Ended with the desktop's own processes.
        desktop.processes.append(subprocess.Popen(
            ["/usr/bin/python3", os.path.abspath(__file__), log_path], env=desktop.env,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        deadline = time.time() + 10
        while not desktop.bus_name_has_owner(NAME):
            if time.time() > deadline:
                raise RuntimeError("the notification service did not take its name")
            time.sleep(0.1)

    def messages(self):
        with open(self.log_path, encoding="utf-8") as log:
            return [json.loads(line) for line in log if line.strip()]

    def click(self, message_id):
        subprocess.run(["gdbus", "call", "--session", "--dest", NAME, "--object-path", PATH,
                        "--method", RECORDER + ".Click", str(message_id)],
                       env=self.desktop.env, check=True, capture_output=True)


if __name__ == "__main__":
    Service(sys.argv[1]).run()
