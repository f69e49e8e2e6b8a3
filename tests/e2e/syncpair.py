"""Two Syncthing instances on the loopback only, sharing one folder each: the sync engine the
two-computer tests run the reminder folder under. No discovery, no relays, no NAT, no usage
reports, no upgrades; each knows the other's device ID and static address. Each instance's
REST API key is a setting in its own config.xml, made here and never printed."""

import json
import os
import secrets
import shutil
import socket
import subprocess
import copy
import time
import urllib.error
import urllib.parse
import urllib.request
import xml.etree.ElementTree as ET

FOLDER_ID = "kvetolik-data"


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def _set(parent, tag, text):
    node = parent.find(tag)
    if node is None:
        node = ET.SubElement(parent, tag)
    node.text = text
    return node


class Engine:
    """One Syncthing instance with its own home, sharing `folder`."""

    def __init__(self, name, home, folder):
        self.name = name
        self.home = home
        self.folder = folder
        self.gui_port = free_port()
        self.listen_port = free_port()
        self.api_key = secrets.token_urlsafe(24)
        self.process = None
        self.log = os.path.join(home, "syncthing.log")
        os.makedirs(home, exist_ok=True)
        subprocess.run(["syncthing", "generate", f"--home={home}", "--no-default-folder",
                        "--skip-port-probing"], check=True, capture_output=True)
        self.device_id = subprocess.run(
            ["syncthing", "serve", f"--home={home}", "--device-id"], check=True,
            capture_output=True, text=True).stdout.strip()

    def configure(self, peer):
        """Writes the configuration: this device and the peer at their loopback addresses, the
        shared folder with a watcher that reacts within a second."""
        path = os.path.join(self.home, "config.xml")
        tree = ET.parse(path)
        root = tree.getroot()
        for device in root.findall("device"):
            root.remove(device)
        for folder in root.findall("folder"):
            root.remove(folder)
        for engine in (self, peer):
            device = ET.Element("device", id=engine.device_id, name=engine.name,
                                compression="metadata", introducer="false")
            # Only A dials: when both dial at once over the loopback, one of the two
            # connections waits twenty seconds for a hello that never comes. B takes A's call;
            # without discovery, "dynamic" gives it no address to dial.
            dials = engine is peer and self.name == "A"
            address = f"tcp://127.0.0.1:{engine.listen_port}" if dials or engine is self \
                else "dynamic"
            ET.SubElement(device, "address").text = address
            ET.SubElement(device, "paused").text = "false"
            root.insert(0, device)
        # The folder starts from the defaults a new folder gets, with its conflict copies.
        folder = copy.deepcopy(root.find("defaults/folder"))
        for device in folder.findall("device"):
            folder.remove(device)
        folder.attrib.update(id=FOLDER_ID, label="DATA", path=self.folder, type="sendreceive",
                             rescanIntervalS="3600", fsWatcherEnabled="true",
                             fsWatcherDelayS="1")
        for engine in (self, peer):
            ET.SubElement(folder, "device", id=engine.device_id)
        _set(folder, "paused", "false")
        root.insert(0, folder)
        gui = root.find("gui")
        gui.set("tls", "false")
        _set(gui, "address", f"127.0.0.1:{self.gui_port}")
        _set(gui, "apikey", self.api_key)
        options = root.find("options")
        for tag, value in (
                ("listenAddress", f"tcp://127.0.0.1:{self.listen_port}"),
                ("globalAnnounceEnabled", "false"), ("localAnnounceEnabled", "false"),
                ("relaysEnabled", "false"), ("natEnabled", "false"), ("startBrowser", "false"),
                ("urAccepted", "-1"), ("autoUpgradeIntervalH", "0"),
                ("crashReportingEnabled", "false"), ("reconnectionIntervalS", "1"),
                ("setLowPriority", "false")):
            _set(options, tag, value)
        tree.write(path)

    def start(self):
        env = dict(os.environ, STNOUPGRADE="1", STNORESTART="1", HOME=self.home)
        log = open(self.log, "ab")
        self.process = subprocess.Popen(
            ["syncthing", "serve", f"--home={self.home}", "--no-browser", "--no-restart",
             "--no-upgrade"], env=env, stdout=log, stderr=log, stdin=subprocess.DEVNULL)

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    def rest(self, method, path, params=None, body=None, timeout=30):
        url = f"http://127.0.0.1:{self.gui_port}{path}"
        if params:
            url += "?" + urllib.parse.urlencode(params)
        data = json.dumps(body).encode() if body is not None else None
        request = urllib.request.Request(url, data=data, method=method,
                                         headers={"X-API-Key": self.api_key})
        with urllib.request.urlopen(request, timeout=timeout) as reply:
            text = reply.read()
        return json.loads(text) if text.strip() else None

    def answers(self):
        try:
            return self.rest("GET", "/rest/system/ping", timeout=2) == {"ping": "pong"}
        except (urllib.error.URLError, ConnectionError, OSError):
            return False

    def connected_to(self, peer):
        connections = self.rest("GET", "/rest/system/connections")["connections"]
        return connections.get(peer.device_id, {}).get("connected", False)

    def pause(self, peer):
        """Stops talking to peer: what either side changes now stays on its side."""
        self.rest("POST", "/rest/system/pause", {"device": peer.device_id})

    def resume(self, peer):
        self.rest("POST", "/rest/system/resume", {"device": peer.device_id})

    def scan(self):
        """Scans the folder now and returns once the scan is done."""
        self.rest("POST", "/rest/db/scan", {"folder": FOLDER_ID}, timeout=60)

    def status(self):
        return self.rest("GET", "/rest/db/status", {"folder": FOLDER_ID})

    def peer_completion(self, peer):
        return self.rest("GET", "/rest/db/completion",
                         {"folder": FOLDER_ID, "device": peer.device_id})


class SyncPair:
    """Two engines, A and B, each sharing its own folder with the other."""

    def __init__(self, root, folder_a, folder_b):
        self.a = Engine("A", os.path.join(root, "syncthing-a"), folder_a)
        self.b = Engine("B", os.path.join(root, "syncthing-b"), folder_b)

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.stop()

    def engines(self):
        return (self.a, self.b)

    def start(self, timeout=60):
        self.a.configure(self.b)
        self.b.configure(self.a)
        for engine in self.engines():
            engine.start()
        deadline = time.time() + timeout
        while not all(engine.answers() for engine in self.engines()):
            if time.time() > deadline:
                raise RuntimeError("Syncthing did not answer on its REST API")
            for engine in self.engines():
                if engine.process.poll() is not None:
                    raise RuntimeError(f"Syncthing {engine.name} ended: see {engine.log}")
            time.sleep(0.2)
        self.wait_connected(timeout)

    def stop(self):
        for engine in self.engines():
            engine.stop()

    def wait_connected(self, timeout=60):
        deadline = time.time() + timeout
        while not (self.a.connected_to(self.b) and self.b.connected_to(self.a)):
            if time.time() > deadline:
                raise RuntimeError("the two Syncthing instances did not connect")
            time.sleep(0.2)

    def pause(self):
        """The two stop talking: what either side changes now stays on its side, and is
        scanned there as a change of its own."""
        self.a.pause(self.b)
        self.b.pause(self.a)
        deadline = time.time() + 30
        while self.a.connected_to(self.b) or self.b.connected_to(self.a):
            if time.time() > deadline:
                raise RuntimeError("the paused engines are still connected")
            time.sleep(0.1)

    def resume(self):
        self.b.resume(self.a)
        self.a.resume(self.b)
        self.wait_connected()

    def scan(self):
        for engine in self.engines():
            engine.scan()

    def in_sync(self):
        """Both idle, nothing needed, each holding all of the other's files."""
        for engine, peer in ((self.a, self.b), (self.b, self.a)):
            status = engine.status()
            if status.get("state") != "idle" or status.get("needTotalItems", 0) != 0:
                return False
            if status.get("errors", 0):
                return False
            completion = engine.peer_completion(peer)
            if completion.get("completion") != 100 or completion.get("needItems", 0) != 0:
                return False
        return True


def remove_tree(path):
    shutil.rmtree(path, ignore_errors=True)
