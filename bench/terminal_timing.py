#!/usr/bin/env python3
"""How quickly HourSlate answers in a real terminal, how much it writes, and
the most memory a whole round takes.

    python3 bench/terminal_timing.py [--build DIR]
    python3 bench/terminal_timing.py [--build DIR] --compare OTHER/hrslat [--samples N]

The programs run one at a time in a tmux server of its own (80x25), each
under bench/pty_recorder.py, which stamps the keys as they reach the program
and the bytes as it writes them. A frame is finished at the last byte before
50 ms of quiet. What tmux send-keys takes to deliver a key is left out of the
figures and shown on its own, as is the floor of the method: cat echoing a key.
The peak memory is the session's high-water mark (VmHWM) after every operation
has run once, printing through tests/terminal/fake_lp.
"""

import argparse
import glob
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass
from pathlib import Path

SAMPLES = 20
QUIET_NS = 50_000_000
DEADLINE_S = 10
POLL_S = 0.002
TODAY = "2026-12-22 10:00:00"  # a card whose first Friday is 25-Dec-26
TYPED = "fortnight-card-final"  # one character per sample
HRSLAT_TEXT = "H o u r S l a t e"  # in the start panel, the first frame
BARE_TEXT = "bare curses"
RECORDER = Path(__file__).resolve().parent / "pty_recorder.py"
FAKE_LP = RECORDER.parent.parent / "tests" / "terminal" / "fake_lp"  # takes the print job into a file


class BenchError(Exception):
    pass


@dataclass
class Burst:
    last: int  # ns, CLOCK_MONOTONIC
    bytes: int


@dataclass
class Reaction:
    sent: int  # when send-keys was called
    arrived: int  # when the key reached the program
    burst: Burst

    @property
    def delivery(self):
        return self.arrived - self.sent

    @property
    def answer(self):
        return self.burst.last - self.arrived


def wait(condition, what):
    end = time.monotonic() + DEADLINE_S
    while (result := condition()) is None:
        if time.monotonic() > end:
            raise BenchError(f"timed out waiting for {what}")
        time.sleep(POLL_S)
    return result


class Log:
    """The events of one recorder run, read as they are written."""

    def __init__(self, path):
        self.path = path
        self.events = []  # (kind, ns, value)
        self._file = None
        self._partial = b""

    def poll(self):
        if self._file is None:
            if not self.path.exists():
                return
            self._file = open(self.path, "rb")
        lines = (self._partial + self._file.read()).split(b"\n")
        self._partial = lines.pop()
        for line in lines:
            kind, when, value = line.split()
            self.events.append((kind.decode(), int(when), int(value)))

    def first(self, kind, since=0):
        self.poll()
        return next((e for e in self.events[since:] if e[0] == kind), None)

    def quiet(self):
        """Whether nothing has passed for the quiet gap."""
        self.poll()
        return not self.events or time.monotonic_ns() - self.events[-1][1] >= QUIET_NS

    def burst(self, since):
        """The program's output from event `since` on, once the quiet gap follows it."""

        def finished():
            if not self.quiet():
                return None
            outs = [e for e in self.events[since:] if e[0] == "out"]
            if not outs:
                return None
            return Burst(outs[-1][1], sum(e[2] for e in outs))

        return wait(finished, "the program's output")


def can_isolate():
    """Whether the server can have a network namespace of its own: HourSlate's one-copy-per-user
    names (abstract sockets) then meet no copy running outside it."""
    return subprocess.run(["unshare", "-rn", "true"], stderr=subprocess.DEVNULL).returncode == 0


class Tmux:
    """A private server with one 80x25 pane; each program run replaces the last."""

    def __init__(self, root):
        self.root = root
        self.home = root / "home"
        self.home.mkdir()
        self.lp_output = root / "printed"
        # The one-copy lock of its own, apart from any copy the user runs.
        self.runtime = root / "runtime"
        self.runtime.mkdir(mode=0o700)
        self.runs = 0

    def __call__(self, *arguments, starts_server=False):
        command = ["tmux", "-S", str(self.root / "tmux"), "-f", "/dev/null", *arguments]
        if starts_server and can_isolate():
            command = ["unshare", "-rn", *command]
        # A server started here would hold a captured pipe open.
        result = subprocess.run(command, stdout=subprocess.DEVNULL if starts_server else subprocess.PIPE,
                                stderr=subprocess.DEVNULL, text=True, check=True)
        return result.stdout

    def run(self, argv):
        log = Log(self.root / f"run{self.runs}.log")
        command = ["env", "-i", "PATH=/usr/local/bin:/usr/bin:/bin", "TERM=tmux-256color", "LANG=C.UTF-8",
                   f"HOME={self.home}", f"XDG_RUNTIME_DIR={self.runtime}", sys.executable, str(RECORDER), str(log.path), *argv]
        if self.runs == 0:
            self("start-server", ";", "set-option", "-g", "status", "off", ";",
                 "set-option", "-wg", "remain-on-exit", "on", ";",
                 "new-session", "-d", "-s", "bench", "-x", "80", "-y", "25", "-c", str(self.home), "--",
                 *command, starts_server=True)
        else:
            self("respawn-pane", "-k", "-t", "bench:0", "-c", str(self.home), "--", *command)
        self.runs += 1
        return log

    def kill(self):
        if self.runs:
            self("kill-server")


class Program:
    """One program run in the pane."""

    def __init__(self, tmux, argv):
        self.tmux = tmux
        self.log = tmux.run(argv)
        _, self.started, self.pid = wait(lambda: self.log.first("exec"), f"{argv[0]} to start")

    def screen(self):
        return self.tmux("capture-pane", "-p", "-t", "bench:0")

    def wait_for(self, text, shown=True):
        try:
            wait(lambda: True if (text in self.screen()) == shown else None,
                 f"{text!r} to {'show' if shown else 'go'}")
        except BenchError as error:
            raise BenchError(f"{error}; the screen:\n{self.screen()}") from None

    def react(self, key, literal=False):
        """Sends a key and takes the frame it causes."""
        wait(lambda: True if self.log.quiet() else None, "quiet before a key")
        mark = len(self.log.events)
        sent = time.monotonic_ns()
        self.tmux("send-keys", "-t", "bench:0", *(["-l", key] if literal else [key]))
        _, arrived, _ = wait(lambda: self.log.first("in", mark), f"key {key} to arrive")
        return Reaction(sent, arrived, self.log.burst(mark))

    def first_frame(self):
        """From the exec to the last byte of the first frame."""
        return self.log.burst(0).last - self.started

    def ended(self):
        wait(lambda: self.log.first("exit"), "the program to end")

    def peak_memory(self):
        """The most it has been resident since the exec, in KB (as /usr/bin/time reports it)."""
        status = Path(f"/proc/{self.pid}/status").read_text()
        return int(next(line for line in status.splitlines() if line.startswith("VmHWM:")).split()[1])

    def kill(self):
        os.kill(self.pid, signal.SIGKILL)
        self.ended()


def fixed_today():
    """libfaketime preloaded by hand, as the terminal tests do: the faketime wrapper adds a
    process and a semaphore of its own, and fails when an earlier run left one by that name."""
    found = glob.glob("/usr/lib/*/faketime/libfaketime.so.1")
    if not found:
        raise BenchError("libfaketime is not installed")
    return ["env", f"LD_PRELOAD={found[0]}", f"FAKETIME=@{TODAY}"]


def start_at_menu(tmux, hrslat):
    """A first start on the empty directory: the warning, then the default settings and the menu."""
    printing = [f"PATH={FAKE_LP}:/usr/local/bin:/usr/bin:/bin", f"HRSLAT_LP_OUTPUT={tmux.lp_output}"]
    program = Program(tmux, [*fixed_today(), *printing, hrslat, str(tmux.home)])
    program.wait_for("Warning: no HrSlat.CFG!")
    program.react("Escape")
    program.wait_for("Current card file")
    return program


def menu_key(program):
    times = []
    for _ in range(SAMPLES):
        times.append(program.react("a").answer)
        program.wait_for("Acknowlegement")
        program.react("x")
        program.wait_for("Acknowlegement", shown=False)
    return times


def typed_bytes(program):
    # Load's name field: Save refuses the empty card of a first start.
    program.react("l")
    program.wait_for("Card file name")
    counts = [program.react(character, literal=True).burst.bytes for character in TYPED]
    program.wait_for(TYPED)
    program.react("Escape")
    program.wait_for("Card file name", shown=False)
    return counts


def calculate_key(program):
    """F9 on a fresh card each time, so the totals are written each time."""
    times = []
    for sample in range(SAMPLES):
        program.react("n")
        if sample:
            # The card calculated last is in no file: New asks before dropping it.
            program.wait_for("changes that are not")
            program.react("Enter")
        program.wait_for("25-Dec-26")
        program.react("1")
        program.wait_for("Current card file")
        program.react("i")
        program.wait_for("13-Dec-26")
        times.append(program.react("F9").answer)
        program.wait_for("80:00")
        program.wait_for("Calculating", shown=False)
        program.react("Escape")
        program.wait_for("Current card file")
    return times


def rest_of_round(program):
    """Save, Configure's save, Load, Print and Export once each: with the samples before, the
    session has done every operation, and its peak memory is a whole round's."""
    program.react("s")
    program.wait_for("Card file name")
    program.react("round", literal=True)
    program.react("Enter")
    program.wait_for("round.SAV")
    program.react("c")
    program.wait_for("Daily overtime")
    program.react("F2")
    program.react("Escape")
    program.wait_for("Current card file")
    program.react("l")
    program.wait_for("Card file name")
    program.react("Enter")  # the name field holds the current file
    program.wait_for("Card file name", shown=False)
    program.react("p")
    printed = program.tmux.lp_output
    wait(lambda: True if printed.exists() and printed.stat().st_size else None, "the print job")
    program.wait_for("Sent to the printer fake")
    program.react("Escape")
    program.wait_for("Sent to the printer fake", shown=False)
    program.react("e")
    program.wait_for("Files here")
    program.react("round.pdf", literal=True)
    program.react("Enter")
    wait(lambda: True if (program.tmux.home / "round.pdf").exists() else None, "the PDF")
    program.wait_for("Written: round.pdf")
    program.react("Escape")
    program.wait_for("Current card file")


def first_frames(tmux, programs, samples=SAMPLES):
    """Each program (its path and the text its first frame shows) in turn, so all meet the same
    conditions; the first round warms up. HourSlate starts on the home directory, set back to
    an hour after its last change, as a directory is at most starts."""
    hour_ago = time.time_ns() - 3600 * 10**9
    os.utime(tmux.home, ns=(hour_ago, hour_ago))
    times = {path: [] for path, _ in programs}
    for round_ in range(samples + 1):
        for path, text in programs:
            program = Program(tmux, [path] if text == BARE_TEXT else [path, str(tmux.home)])
            elapsed = program.first_frame()
            program.wait_for(text)
            program.kill()
            if round_:
                times[path].append(elapsed)
    return [times[path] for path, _ in programs]


def compare_first_frames(tmux, hrslat, other, bare, samples):
    """This build's first frame against another build's, alternated, with a bare curses
    program's beside them."""
    program = start_at_menu(tmux, hrslat)
    program.react("q")
    program.ended()
    ours, theirs, bares = first_frames(
        tmux, [(hrslat, HRSLAT_TEXT), (other, HRSLAT_TEXT), (bare, BARE_TEXT)], samples)
    print(f"First frame in tmux, 80x25, median of {samples} alternated runs (worst)")
    for name, times in ((hrslat, ours), (other, theirs), (bare, bares)):
        print(f"{name:<60}{ms(statistics.median(times)):>10}{ms(max(times)):>10}")
    print(f"{'this build / the other':<60}{statistics.median(ours) / statistics.median(theirs):>9.2f}x")
    print(f"{'this build / bare curses':<60}{statistics.median(ours) / statistics.median(bares):>9.2f}x")


def cat_echo(tmux):
    program = Program(tmux, ["sh", "-c", "stty raw -echo && exec cat"])
    reactions = [program.react("x") for _ in range(SAMPLES)]
    program.kill()
    return [r.answer for r in reactions], [r.delivery for r in reactions]


def ms(ns):
    return f"{ns / 1e6:.2f} ms"


def row(name, median="", worst="", goal="", met=None):
    mark = "" if met is None else ("met" if met else "MISSED")
    print(f"{name:<44}{median:>10}{worst:>10}  {goal:<10}{mark}")


def timing_row(name, times, goal_ns=None):
    median = statistics.median(times)
    if goal_ns is None:
        row(name, ms(median), ms(max(times)))
    else:
        row(name, ms(median), ms(max(times)), f"<= {goal_ns / 1e6:g} ms", median <= goal_ns)


def report(figures):
    print(f"HourSlate in tmux, 80x25: {SAMPLES} samples each; goals are judged on the median")
    row("", "median", "worst", "goal")
    hrslat, bare = figures["first frame"]
    ratio = statistics.median(hrslat) / statistics.median(bare)
    timing_row("First frame (start panel)", hrslat)
    timing_row("First frame of a bare curses program", bare)
    row("  start panel / bare curses", f"{ratio:.2f}x", "", "<= 1.2x", ratio <= 1.2)
    timing_row("Menu key to frame", figures["menu"], 2_000_000)
    counts = figures["typed"]
    median = statistics.median(counts)
    row("Bytes written per typed character", f"{median:g}", str(max(counts)), "<= 32", median <= 32)
    timing_row("F9 Calculate to final frame", figures["calculate"], 5_000_000)
    peak = figures["peak memory"] / 1024
    row("Peak memory of the whole session", f"{peak:.1f} MB", "", "< 8 MB", peak < 8)
    timing_row("Not counted: cat echoing a key", figures["cat echo"])
    timing_row("Not counted: tmux send-keys delivering it", figures["delivery"])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=str(RECORDER.parent.parent / "build"),
                        help="the build directory holding hrslat and bare_curses")
    parser.add_argument("--compare", metavar="HRSLAT",
                        help="only the first frame, alternated with this other hrslat (an earlier build's)")
    parser.add_argument("--samples", type=int, default=SAMPLES, help="with --compare: runs of each program")
    arguments = parser.parse_args()
    build = Path(arguments.build).resolve()
    hrslat, bare = str(build / "hrslat"), str(build / "bare_curses")
    other = str(Path(arguments.compare).resolve()) if arguments.compare else None
    for binary in (hrslat, bare, other):
        if binary and not os.access(binary, os.X_OK):
            sys.exit(f"{binary} is missing: build with cmake --build {build}")
    if other:
        with tempfile.TemporaryDirectory(prefix="hrslat-timing-") as root:
            tmux = Tmux(Path(root))
            try:
                compare_first_frames(tmux, hrslat, other, bare, arguments.samples)
            except BenchError as error:
                sys.exit(f"terminal_timing: {error}")
            finally:
                tmux.kill()
        return

    figures = {}
    with tempfile.TemporaryDirectory(prefix="hrslat-timing-") as root:
        tmux = Tmux(Path(root))
        try:
            figures["cat echo"], figures["delivery"] = cat_echo(tmux)
            program = start_at_menu(tmux, hrslat)
            figures["menu"] = menu_key(program)
            figures["typed"] = typed_bytes(program)
            figures["calculate"] = calculate_key(program)
            rest_of_round(program)
            figures["peak memory"] = program.peak_memory()
            program.react("q")
            program.ended()
            figures["first frame"] = first_frames(tmux, [(hrslat, HRSLAT_TEXT), (bare, BARE_TEXT)])
        except BenchError as error:
            sys.exit(f"terminal_timing: {error}")
        finally:
            tmux.kill()
    report(figures)


if __name__ == "__main__":
    main()
