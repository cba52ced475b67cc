#!/usr/bin/env python3
"""Runs a program on a pseudo-terminal of its own and passes bytes between it
and this process's terminal, noting each chunk as it passes.

    pty_recorder.py LOG PROGRAM [ARGUMENT...]

LOG gets one line per event, times from CLOCK_MONOTONIC in nanoseconds:
    exec TIME PID      the program is about to be exec'd
    in TIME COUNT      bytes from the terminal (keys), forwarded to the program
    out TIME COUNT     bytes from the program, forwarded to the terminal
    exit TIME STATUS   the program has ended (its wait status)
"""

import fcntl
import os
import select
import sys
import termios
import time
import tty


def note(log, *fields):
    os.write(log, (" ".join(str(f) for f in fields) + "\n").encode())


def write_all(fd, data):
    while data:
        data = data[os.write(fd, data):]


def write_some(fd, data):
    try:
        return os.write(fd, data)
    except BlockingIOError:
        return 0


def start(log, argv):
    """The program on a new pseudo-terminal the size of ours; returns its pid
    and the master side."""
    master, slave = os.openpty()
    # Set before the fork: curses reads the size as it starts.
    fcntl.ioctl(slave, termios.TIOCSWINSZ, fcntl.ioctl(0, termios.TIOCGWINSZ, bytes(8)))
    pid = os.fork()
    if pid == 0:
        os.close(master)
        os.login_tty(slave)
        note(log, "exec", time.monotonic_ns(), os.getpid())
        try:
            os.execvp(argv[0], argv)
        except OSError:
            os._exit(127)
    os.close(slave)
    return pid, master


def forward(log, master):
    """Until the program's side closes (it has ended). Our terminal's side is
    written without blocking, so a slow terminal never delays a reading, and
    so a time stamp, of the program's bytes."""
    os.set_blocking(1, False)  # stdin is the same open terminal: it turns non-blocking too
    pending = b""
    while True:
        ready, writable, _ = select.select([0, master], [1] if pending else [], [])
        if writable:
            pending = pending[write_some(1, pending):]
        if master in ready:
            try:
                data = os.read(master, 65536)
            except OSError:  # EIO: the program has ended
                data = b""
            now = time.monotonic_ns()
            if not data:
                break
            note(log, "out", now, len(data))
            pending += data
        if 0 in ready:
            try:
                data = os.read(0, 4096)
            except BlockingIOError:
                continue
            now = time.monotonic_ns()
            if not data:
                break
            write_all(master, data)
            note(log, "in", now, len(data))
    os.set_blocking(1, True)
    write_all(1, pending)


def main():
    log = os.open(sys.argv[1], os.O_WRONLY | os.O_CREAT | os.O_APPEND | os.O_CLOEXEC, 0o644)
    # Keys and screen bytes pass unchanged; the program's own terminal does the rest.
    tty.setraw(0)
    pid, master = start(log, sys.argv[2:])
    forward(log, master)
    _, status = os.waitpid(pid, 0)
    note(log, "exit", time.monotonic_ns(), status)


if __name__ == "__main__":
    main()
