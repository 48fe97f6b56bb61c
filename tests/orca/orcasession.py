"""A desktop session with the Orca screen reader for one test run.

Under an X server (xvfb-run gives one) it starts, each in folders of its own: a private D-Bus
session bus (the accessibility bus is started from it on demand), the openbox window manager,
speech-dispatcher with its dummy voice and an ALSA device that discards sound, and Orca with
its debug log. What Orca speaks is read back from that log. The program under test is
driven with real key presses through xdotool.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
# "12:00:00.000000 - SPEECH OUTPUT: 'Name text.'{'established': False}", and with " {…}" or
# "[{…}]" after the text for key echo and plain messages.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'(?: ?[\[{].*)?$")


class SessionError(Exception):
    pass


def other_orca_running():
    """Orca runs once per user: a copy already running would make ours refuse to start."""
    found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                           stdout=subprocess.PIPE, text=True)
    return found.stdout.split()


class OrcaSession:
    def __init__(self, program, keep=False):
        self.program = program
        self.keep = keep
        self.root = tempfile.mkdtemp(prefix="quorvane-orca-")
        self.processes = []  # (name, Popen), stopped in reverse order
        self.app = None
        self.log_path = os.path.join(self.root, "orca-debug.log")
        self.log_offset = 0
        self.heard = []      # every utterance so far, in order
        self.env = self._environment()

    # ---- set-up -------------------------------------------------------------------------

    def _environment(self):
        env = dict(os.environ)
        for var in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "SPEECHD_ADDRESS",
                    "QT_QPA_PLATFORM", "QT_ACCESSIBILITY", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON",
                    "SESSION_MANAGER", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP"):
            env.pop(var, None)
        if not env.get("DISPLAY"):
            raise SessionError("no X display: run the test under xvfb-run")
        places = {"HOME": "home", "XDG_CONFIG_HOME": "config", "XDG_DATA_HOME": "data",
                  "XDG_CACHE_HOME": "cache", "XDG_STATE_HOME": "state", "XDG_RUNTIME_DIR": "runtime",
                  "TMPDIR": "tmp"}
        for var, name in places.items():
            path = os.path.join(self.root, name)
            os.makedirs(path, mode=0o700, exist_ok=True)
            env[var] = path
        env["LANG"] = env["LC_ALL"] = "C.UTF-8"
        env["NO_AT_BRIDGE"] = "0"
        env["GTK_A11Y"] = "atspi"
        env["PYTHONDONTWRITEBYTECODE"] = "1"  # Orca loads sitecustomize from the source tree
        env["PYTHONPATH"] = HERE + (os.pathsep + env["PYTHONPATH"] if env.get("PYTHONPATH") else "")
        env["ORCA_TEST_DEBUG_FILE"] = self.log_path

        # Sound goes nowhere, so speech-dispatcher's dummy voice works without a sound card.
        with open(os.path.join(env["HOME"], ".asoundrc"), "w") as f:
            f.write("pcm.!default { type null }\n")
        speechd = os.path.join(env["XDG_CONFIG_HOME"], "speech-dispatcher")
        os.makedirs(speechd)
        with open(os.path.join(speechd, "speechd.conf"), "w") as f:
            f.write('AddModule "dummy" "sd_dummy" ""\n'
                    'DefaultModule dummy\n'
                    'AudioOutputMethod "alsa"\n'
                    'LogLevel 2\n')
        return env

    def _start(self, name, args, **kwargs):
        out = open(os.path.join(self.root, name + ".out"), "w")
        process = subprocess.Popen(args, env=self.env, stdin=subprocess.DEVNULL, stdout=out,
                                   stderr=subprocess.STDOUT, start_new_session=True, **kwargs)
        self.processes.append((name, process))
        return process

    def start(self):
        others = other_orca_running()
        if others:
            raise SessionError("another copy of Orca is running for this user (process %s); Orca runs "
                               "once per user, so this test cannot start its own. Stop it and run "
                               "the test again." % ", ".join(others))
        for tool in ("orca", "openbox", "speech-dispatcher", "dbus-daemon", "xdotool"):
            if not shutil.which(tool):
                raise SessionError("%s is not installed (scripts/ensure-deps.sh --tests installs it)" % tool)

        bus = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
                             env=self.env, stdout=subprocess.PIPE, text=True, check=True)
        address, pid = bus.stdout.split("\n")[:2]
        self.bus_pid = int(pid)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address.strip()

        self._start("openbox", ["openbox", "--sm-disable"])
        self._start("speech-dispatcher", ["speech-dispatcher", "--run-single", "--timeout", "0",
                                          "--config-dir", os.path.join(self.env["XDG_CONFIG_HOME"], "speech-dispatcher")])
        self._start("orca", ["orca", "--debug-file", self.log_path])
        self.wait_for(lambda: any("ORCA: Startup complete notification made" in line
                                  for line in self._log_lines()), 60, "Orca to start")
        self.settle()

    def launch(self, extra_env=None):
        env = dict(self.env)
        env.update(extra_env or {})
        env["QT_QPA_PLATFORM"] = "xcb"
        out = open(os.path.join(self.root, "program.out"), "w")
        self.app = subprocess.Popen([self.program], env=env, stdin=subprocess.DEVNULL, stdout=out,
                                    stderr=subprocess.STDOUT)
        return self.app

    # ---- what Orca said -----------------------------------------------------------------

    def _log_lines(self):
        try:
            with open(self.log_path, errors="replace") as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    def _read_new(self):
        try:
            with open(self.log_path, "rb") as f:
                f.seek(self.log_offset)
                chunk = f.read()
        except FileNotFoundError:
            return []
        end = chunk.rfind(b"\n")
        if end < 0:
            return []
        self.log_offset += end + 1
        said = []
        for line in chunk[:end].decode("utf-8", "replace").split("\n"):
            match = SPEECH.search(line)
            if match:
                said.append(match.group(1))
        self.heard.extend(said)
        return said

    def wait_for(self, condition, timeout, what):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if condition():
                return
            self.check_alive()
            time.sleep(0.1)
        raise SessionError("timed out waiting for " + what)

    def check_alive(self):
        for name, process in self.processes:
            if process.poll() is not None:
                raise SessionError("%s ended early (status %s); see %s" % (name, process.returncode,
                                                                              os.path.join(self.root, name + ".out")))

    def settle(self, quiet=1.2, timeout=20):
        """Waits until Orca has said nothing new for `quiet` seconds; returns what it said."""
        said = []
        deadline = time.monotonic() + timeout
        last = time.monotonic()
        while time.monotonic() < deadline:
            new = self._read_new()
            if new:
                said.extend(new)
                last = time.monotonic()
            elif time.monotonic() - last >= quiet:
                return said
            time.sleep(0.05)
        return said

    # ---- the keyboard -------------------------------------------------------------------

    def _xdotool(self, *args):
        subprocess.run(["xdotool"] + list(args), env=self.env, check=True)

    def key(self, *keys):
        """Presses each key in turn, as a person does; returns what Orca said after."""
        for k in keys:
            self._xdotool("key", "--clearmodifiers", k)
            time.sleep(0.15)
        return self.settle()

    def chord(self, modifier, key):
        """A chord held about 0.2 s, as people press it: an instant Alt chord makes Qt
        highlight the menu bar, and a modifier let go before the program has taken the key
        makes Orca take the key as pressed alone."""
        self._xdotool("keydown", modifier)
        time.sleep(0.2)
        self._xdotool("key", key)
        time.sleep(0.2)
        self._xdotool("keyup", modifier)
        return self.settle()

    def type(self, text):
        self._xdotool("type", "--delay", "60", text)
        return self.settle()

    # ---- tear-down ----------------------------------------------------------------------

    def stop(self):
        if self.app and self.app.poll() is None:
            self.app.terminate()
            try:
                self.app.wait(10)
            except subprocess.TimeoutExpired:
                self.app.kill()
        for name, process in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait()
        if getattr(self, "bus_pid", None):
            try:
                os.kill(self.bus_pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        if not self.keep:
            shutil.rmtree(self.root, ignore_errors=True)
