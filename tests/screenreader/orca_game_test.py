#!/usr/bin/env python3
"""Plays a short game on the board by real keys while Orca listens, and checks what Orca spoke.

Runs on an X server of its own (Xvfb) with a private D-Bus session, a fresh home folder for Orca's
settings, and Orca in German with its speech taken from its debug log: the lines "SPEECH OUTPUT" are
what Orca hands to the speech server, so no synthesizer is needed.

Usage: orca_game_test.py <board program>
With ZW_KEEP_ORCA_LOG set, the folder with Orca's log and the board's messages is kept after a pass.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# Orca writes its debug log through a buffered file; this starts Orca with that file line-buffered, so
# the test can watch the log while Orca runs.
ORCA_LINE_BUFFERED = r"""
import builtins, runpy, sys
log = sys.argv[1]
plain_open = builtins.open
def line_buffered_open(file, mode='r', buffering=-1, *args, **kwargs):
    if file == log and 'w' in mode:
        buffering = 1
    return plain_open(file, mode, buffering, *args, **kwargs)
builtins.open = line_buffered_open
sys.argv = ['orca', '--debug-file', log]
runpy.run_path('/usr/bin/orca', run_name='__main__')
"""

# Orca runs on the system's Python, where its modules are installed.
ORCA_PYTHON = "/usr/bin/python3"

# What Orca must speak, in this order, for the game: the player's move with its check, the engine's
# reply, the mating move, the result, then the answers to three commands (F2 last move, F3 move list,
# F4 state of the game).
EXPECTED = [
    "Turm a1 aufgenommen",
    "Weiß: Turm a1 nach a8, Schach",
    "Schwarz: König h8 nach h7",
    "Weiß: Turm b2 nach h2, Schachmatt",
    "Partie beendet: Schachmatt, Weiß gewinnt",
    "Letzter Zug: Weiß, Th2#",
    "Züge: 1. Ta8+ Kh7 2. Th2#",
    "Partie beendet: Schachmatt, Weiß gewinnt",
]

# "SPEECH OUTPUT: 'text' {voice}" or "SPEECH OUTPUT: 'text'{voice}".
# Squares the cursor never visits: a reader that reads the whole rank at each step up or down would
# speak them, and the player could not tell the cursor's square.
NEVER_SPOKEN = ["b2, weißer Turm", "b8, leer", "h8, leer"]

SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)' ?(\{.*\})?$")


class Session:
    def __init__(self, program):
        self.program = program
        self.tmp = tempfile.mkdtemp(prefix="zw-orca-")
        self.log = os.path.join(self.tmp, "orca.log")
        self.procs = []
        home = os.path.join(self.tmp, "home")
        runtime = os.path.join(self.tmp, "run")
        os.makedirs(home)
        os.makedirs(runtime, mode=0o700)
        self.env = dict(os.environ)
        for key in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY"):
            self.env.pop(key, None)
        self.env.update(
            HOME=home,
            XDG_RUNTIME_DIR=runtime,
            XDG_CONFIG_HOME=os.path.join(home, ".config"),
            XDG_DATA_HOME=os.path.join(home, ".local", "share"),
            XDG_CACHE_HOME=os.path.join(home, ".cache"),
            LANGUAGE="de",
            LANG="C.UTF-8",
            # No speech server is started: Orca logs its speech all the same.
            SPEECHD_CMD=os.path.join(self.tmp, "no-speech-server"),
            NO_AT_BRIDGE="0",
        )

    def start(self, args, **kwargs):
        proc = subprocess.Popen(args, env=self.env, start_new_session=True, **kwargs)
        self.procs.append(proc)
        return proc

    def start_x_server(self):
        read_end, write_end = os.pipe()
        self.start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                   pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as f:
            display = f.readline().strip()
        if not display:
            raise RuntimeError("Xvfb did not start")
        self.env["DISPLAY"] = ":" + display

    def start_session_bus(self):
        bus = self.start(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        address = bus.stdout.readline().strip()
        if not address:
            raise RuntimeError("dbus-daemon did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def start_orca(self):
        out = open(os.path.join(self.tmp, "orca.out"), "w")
        self.start([ORCA_PYTHON, "-c", ORCA_LINE_BUFFERED, self.log], stdout=out, stderr=subprocess.STDOUT)
        # Orca greets once it listens.
        self.wait_for(lambda spoken: len(spoken) > 0, 30, "Orca did not start")

    def start_board(self):
        env = dict(self.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        board = subprocess.Popen([self.program], env=env, start_new_session=True, stdout=subprocess.PIPE,
                                 stderr=open(os.path.join(self.tmp, "board.err"), "w"), text=True)
        self.procs.append(board)
        if board.stdout.readline().strip() != "ready":
            raise RuntimeError("the board program did not start")

    def spoken(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as f:
                return [m.group(1) for m in map(SPOKEN.search, f) if m]
        except FileNotFoundError:
            return []

    def wait_for(self, condition, seconds, failure):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if condition(self.spoken()):
                return
            time.sleep(0.1)
        raise RuntimeError(failure)

    def keys(self, *names):
        subprocess.run(["xdotool", "key", "--delay", "80"] + list(names), env=self.env, check=True)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "80", text], env=self.env, check=True)

    def stop(self):
        for proc in reversed(self.procs):
            if proc.poll() is None:
                try:
                    os.killpg(proc.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for proc in reversed(self.procs):
            try:
                proc.wait(5)
            except subprocess.TimeoutExpired:
                os.killpg(proc.pid, signal.SIGKILL)
                proc.wait()


def reports(spoken):
    """The board's reports among Orca's speech: notifications, without Orca's role word."""
    out = []
    for line in spoken:
        if line.startswith("Benachrichtigung "):
            out.append(line[len("Benachrichtigung "):].rstrip("."))
    return out


def in_order(expected, got):
    """Whether expected appears in got in order (other lines may come between)."""
    i = 0
    for line in got:
        if i < len(expected) and line == expected[i]:
            i += 1
    return i == len(expected)


def play(session):
    # The board answers F4 once the window has the keys and Orca hears the board.
    deadline = time.monotonic() + 30
    while not any(r.startswith("Weiß am Zug") for r in reports(session.spoken())):
        if time.monotonic() > deadline:
            raise RuntimeError("the board's first answer never reached Orca")
        session.keys("F4")
        time.sleep(1)
    # One step up and back: the cell under the cursor is read, and only that cell.
    session.keys("Up")
    session.wait_for(lambda s: "a2, leer." in s, 20, "the cursor's cell was not read")
    session.keys("Down")
    session.wait_for(lambda s: "a1, weißer Turm." in s, 20, "the cursor's cell was not read")
    # 1. Ta8+ by cursor: pick up the rook on a1, up seven ranks, put it down.
    session.keys("space")
    session.keys(*["Up"] * 7)
    session.keys("space")
    # The engine's only answer is Kh7; then 2. Th2# typed in German notation.
    session.wait_for(lambda s: "Schwarz: König h8 nach h7" in reports(s), 30, "the engine's reply was not spoken")
    session.type("Th2")
    session.keys("Return")
    session.wait_for(lambda s: any(r.startswith("Partie beendet") for r in reports(s)), 30,
                     "the result was not spoken")
    session.keys("F2", "F3", "F4")
    session.wait_for(lambda s: in_order(EXPECTED, reports(s)), 30, "the commands' answers were not spoken")


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    for tool in ("Xvfb", "dbus-daemon", "xdotool", "orca"):
        if not shutil.which(tool):
            print("missing: %s (listed in debian-packages.txt)" % tool)
            return 1
    session = Session(os.path.abspath(sys.argv[1]))
    failure = None
    try:
        session.start_x_server()
        session.start_session_bus()
        session.start_orca()
        session.start_board()
        play(session)
    except RuntimeError as e:
        failure = str(e)
    finally:
        session.stop()
    spoken = session.spoken()
    print("Orca spoke:")
    for line in spoken:
        print("  " + line)
    if not failure and any(line.rstrip(".") in NEVER_SPOKEN for line in spoken):
        failure = "a whole rank was read where one square was asked for"
    if failure or not in_order(EXPECTED, reports(spoken)):
        print("FAILED: %s" % (failure or "not in order"))
        print("expected, in this order:")
        for line in EXPECTED:
            print("  " + line)
        print("kept for a look: " + session.tmp)
        return 1
    if os.environ.get("ZW_KEEP_ORCA_LOG"):
        print("kept: " + session.tmp)
    else:
        shutil.rmtree(session.tmp, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
