#!/usr/bin/env python3
"""Runs a program on a pseudo-terminal shown by pyte, a terminal emulator in Python.

    pyte_run.py COLUMNS ROWS STEPS -- PROGRAM [ARGUMENT...]
    pyte_run.py --replay FILE COLUMNS ROWS

pyte answers the program's requests as a terminal does (cursor position, device attributes)
and takes every byte the program writes. STEPS is a file of one step a line:

    type TEXT        types TEXT (backslash escapes: \\r \\n \\e \\xHH \\\\)
    wait TEXT        waits until a row of the screen holds TEXT (at most 5 s)
    sleep MS         waits MS milliseconds
    signal NAME      sends the signal SIGNAME to the program

When the steps are done, waits for the program to end (at most 5 s) and writes what follows.
With --replay, shows the bytes of FILE (what a program wrote, as `script` keeps it) and writes
the cursor, the rows and the history.

    exit CODE        the exit code, or -N when signal N ended it, or "none" when it runs on
    cursor X Y HIDDEN
    row TEXT         every row of the screen, trailing blanks dropped, top first
    history TEXT     every row scrolled off the top, oldest first
    settings SAME    1 when the terminal's settings are as they were before the program
"""
import fcntl
import os
import select
import signal
import struct
import subprocess
import sys
import termios
import time

import pyte


def unescape(text):
    out = bytearray()
    i = 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            n = text[i + 1]
            if n in "rne\\":
                out += {"r": b"\r", "n": b"\n", "e": b"\x1b", "\\": b"\\"}[n]
                i += 2
                continue
            if n == "x":
                out.append(int(text[i + 2:i + 4], 16))
                i += 4
                continue
        out += c.encode("utf-8")
        i += 1
    return bytes(out)


class Terminal:
    def __init__(self, columns, rows, argv):
        self.screen = pyte.HistoryScreen(columns, rows, history=10000)
        self.stream = pyte.ByteStream(self.screen)
        self.master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
        self.before = termios.tcgetattr(slave)
        self.slave = slave
        # The terminal's answers go back to the program as a terminal's do.
        self.screen.write_process_input = lambda data: os.write(self.master, data.encode())

        def controlling_terminal():
            os.setsid()
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)

        self.process = subprocess.Popen(argv, stdin=slave, stdout=slave, stderr=slave,
                                        preexec_fn=controlling_terminal, close_fds=True)

    def pump(self, seconds):
        end = time.monotonic() + seconds
        while True:
            left = end - time.monotonic()
            ready, _, _ = select.select([self.master], [], [], max(0.0, left))
            if ready:
                try:
                    data = os.read(self.master, 65536)
                except OSError:
                    data = b""
                if data:
                    self.stream.feed(data)
                    continue
            if left <= 0:
                return

    def rows(self):
        return [self.screen.display[r].rstrip() for r in range(self.screen.lines)]

    def wait_for(self, text, seconds=5.0):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self.pump(0.02)
            if any(text in row for row in self.rows()):
                return True
        return False

    def end(self, seconds=5.0):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self.pump(0.02)
            code = self.process.poll()
            if code is not None:
                self.pump(0.05)
                return code
        return None


def print_screen(screen):
    cursor = screen.cursor
    print("cursor %d %d %d" % (cursor.x, cursor.y, 1 if cursor.hidden else 0))
    for r in range(screen.lines):
        print("row " + screen.display[r].rstrip())
    for line in screen.history.top:
        print("history " + "".join(line[c].data for c in range(screen.columns)).rstrip())


def replay(path, columns, rows):
    screen = pyte.HistoryScreen(columns, rows, history=10000)
    with open(path, "rb") as recorded:
        pyte.ByteStream(screen).feed(recorded.read())
    print_screen(screen)


def main():
    if sys.argv[1] == "--replay":
        replay(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
        return
    columns, rows, steps = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    argv = sys.argv[sys.argv.index("--") + 1:]
    terminal = Terminal(columns, rows, argv)
    with open(steps, encoding="utf-8") as lines:
        for line in lines:
            line = line.rstrip("\n")
            if not line:
                continue
            verb, _, argument = line.partition(" ")
            if verb == "type":
                os.write(terminal.master, unescape(argument))
                terminal.pump(0.01)
            elif verb == "wait":
                if not terminal.wait_for(argument):
                    print("timeout waiting for " + argument)
            elif verb == "sleep":
                terminal.pump(int(argument) / 1000.0)
            elif verb == "signal":
                terminal.process.send_signal(getattr(signal, "SIG" + argument))
                terminal.pump(0.05)
    code = terminal.end()
    if code is None:
        terminal.process.kill()
        terminal.process.wait()
    print("exit " + ("none" if code is None else str(code)))
    print_screen(terminal.screen)
    print("settings %d" % (1 if termios.tcgetattr(terminal.slave) == terminal.before else 0))


if __name__ == "__main__":
    main()
