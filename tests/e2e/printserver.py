"""A print server of the test's own: cupsd with its configuration, spool and socket in a
temporary folder, and one PDF printer queue (cups-pdf) that writes its jobs there. Nothing of
the system's print setup is used or changed, except one configuration file of cups-pdf that
names the output folder; it is removed again."""

import glob
import os
import pwd
import shutil
import subprocess
import tempfile
import time

CUPSD = "/usr/sbin/cupsd"
LPADMIN = "/usr/sbin/lpadmin"
BACKEND = "/usr/lib/cups/backend/cups-pdf"
PPD = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"
# cups-pdf reads its settings only from here, per queue from cups-pdf-NAME.conf.
CUPS_PDF_CONFIG_DIR = "/etc/cups"


def unavailable():
    """Why a print server cannot be started here, or None."""
    for path in (CUPSD, LPADMIN, BACKEND, PPD):
        if not os.path.exists(path):
            return f"{path} is missing (Debian packages cups and printer-driver-cups-pdf)"
    if os.geteuid() != 0:
        return "the PDF printer's backend runs only for root"
    try:
        pwd.getpwnam("lp")
    except KeyError:
        return "there is no user lp for the print filters"
    if not os.access(CUPS_PDF_CONFIG_DIR, os.W_OK):
        return f"{CUPS_PDF_CONFIG_DIR} is not writable"
    return None


class PrintServer:
    def __init__(self, queue="KvetolikPDF"):
        self.queue = queue
        self.root = tempfile.mkdtemp(prefix="kvetolik-cups-")
        os.chmod(self.root, 0o755)
        self.socket = os.path.join(self.root, "cups.sock")
        self.output = os.path.join(self.root, "pdf")
        self.instance = f"kvetolik-e2e-{os.getpid()}"
        self.cups_pdf_config = os.path.join(CUPS_PDF_CONFIG_DIR, f"cups-pdf-{self.instance}.conf")
        self.process = None
        self.env = dict(os.environ, CUPS_SERVER=self.socket)

    def __enter__(self):
        try:
            self.start()
        except Exception:
            self.stop()
            raise
        return self

    def __exit__(self, *exc):
        self.stop()

    def _path(self, *parts):
        return os.path.join(self.root, *parts)

    def start(self):
        for folder in ("etc", "spool", "cache", "state", "log", "pdf", "cups-pdf"):
            os.makedirs(self._path(folder))
        # The filters run as lp and need to write their temporary files.
        os.makedirs(self._path("tmp"))
        shutil.chown(self._path("tmp"), group="lp")
        os.chmod(self._path("tmp"), 0o1770)
        with open(self._path("etc", "cupsd.conf"), "w") as f:
            f.write(f"""Listen {self.socket}
LogLevel warn
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
""")
        with open(self._path("etc", "cups-files.conf"), "w") as f:
            f.write(f"""ServerRoot {self._path("etc")}
RequestRoot {self._path("spool")}
TempDir {self._path("tmp")}
CacheDir {self._path("cache")}
StateDir {self._path("state")}
ServerBin /usr/lib/cups
DataDir /usr/share/cups
ErrorLog {self._path("log", "error_log")}
AccessLog {self._path("log", "access_log")}
PageLog {self._path("log", "page_log")}
SystemGroup root
User lp
Group lp
""")
        with open(self.cups_pdf_config, "w") as f:
            f.write(f"Out {self.output}\nAnonDirName {self.output}\n"
                    f"Spool {self._path('cups-pdf')}\nLog {self._path('log')}\n")
        log = open(self._path("log", "cupsd.out"), "wb")
        self.process = subprocess.Popen(
            [CUPSD, "-f", "-c", self._path("etc", "cupsd.conf"),
             "-s", self._path("etc", "cups-files.conf")],
            stdout=log, stderr=log)
        deadline = time.time() + 10
        while not self._running():
            if time.time() > deadline or self.process.poll() is not None:
                raise RuntimeError("cupsd did not start: " + self.log())
            time.sleep(0.1)
        # The PostScript step renders through cairo, which keeps most letters readable in the
        # text of the PDF that cups-pdf writes; ghostscript's keeps none.
        self._run([LPADMIN, "-p", self.queue, "-E", "-v", f"cups-pdf:/{self.instance}",
                   "-P", PPD, "-o", "pdftops-renderer-default=pdftocairo"])
        self._run([LPADMIN, "-d", self.queue])

    def refuse_jobs(self):
        """From now on the queue refuses every job it is sent."""
        self._run(["/usr/sbin/cupsreject", "-r", "closed for the test", self.queue])

    def _running(self):
        return subprocess.run(["lpstat", "-r"], env=self.env, capture_output=True,
                              text=True).stdout.strip() == "scheduler is running"

    def _run(self, args):
        subprocess.run(args, env=self.env, check=True, capture_output=True)

    def pdfs(self):
        return sorted(glob.glob(os.path.join(self.output, "**", "*.pdf"), recursive=True))

    def wait_for_pdfs(self, count, timeout=30.0):
        """The PDF files of the queue once there are count of them and cups-pdf is done."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            jobs = subprocess.run(["lpstat", "-o", self.queue], env=self.env,
                                  capture_output=True, text=True).stdout.strip()
            if len(self.pdfs()) >= count and not jobs:
                return self.pdfs()
            time.sleep(0.2)
        return self.pdfs()

    def log(self):
        text = []
        for name in ("cupsd.out", "error_log"):
            path = self._path("log", name)
            if os.path.exists(path):
                with open(path, errors="replace") as f:
                    text.append(f.read()[-2000:])
        return "\n".join(text)

    def stop(self):
        if self.process is not None and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        if os.path.exists(self.cups_pdf_config):
            os.remove(self.cups_pdf_config)
        shutil.rmtree(self.root, ignore_errors=True)
