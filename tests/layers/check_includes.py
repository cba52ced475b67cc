#!/usr/bin/env python3
"""Fails when a source file under src/ includes a layer it may not use.

The layers, top to bottom: main -> shell -> timeclock -> {config, timecard,
cardfile, print, export} -> core -> host. An operation may use the ones listed
for it; none reaches up. Curses is only for src/host/terminal/, toml++ only for
src/host/panels/. The environment is read in src/host/environment.cpp alone
and handed down from there.
"""

import pathlib
import re
import sys

# The project folders each folder may include, besides itself.
ALLOWED = {
    "host": {"host"},
    "host/panels": {"host"},
    "host/terminal": {"host", "host/panels"},
    "core": {"host"},
    "config": {"core", "host"},
    "timecard": {"config", "core", "host"},
    "cardfile": {"timecard", "config", "core", "host"},
    "print": {"timecard", "config", "core", "host"},
    "export": {"print", "cardfile", "timecard", "config", "core", "host"},
    "timeclock": {"config", "timecard", "cardfile", "print", "export", "core", "host"},
    "shell": {"timeclock", "config", "timecard", "cardfile", "print", "export", "core", "host"},
}
SYSTEM_ONLY_IN = {
    "host/terminal": re.compile(r"^(ncursesw?/)?(n?curses|panel)\.h$"),
    "host/panels": re.compile(r"^toml\+\+/"),
    "export": re.compile(r"^nlohmann/"),
}
# Pure code that must not reach the running program's context or its error
# trap, even through another header: the calculation and the settings record
# it reads its rules from.
PURE = ("timecard/card_figures.h", "config/settings_record.h")
RUNNING_PROGRAM = {"core/context.h", "core/trap.h"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
GETENV = re.compile(r"\bgetenv\s*\(")
ENVIRONMENT_READER = "host/environment.cpp"


def folder_of(relative):
    """The layer folder of a project path such as host/terminal/window.h."""
    parts = relative.split("/")
    if len(parts) > 2 and parts[0] == "host" and parts[1] in ("panels", "terminal"):
        return "/".join(parts[:2])
    return parts[0] if len(parts) > 1 else ""


def problems(src):
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        relative = path.relative_to(src).as_posix()
        layer = folder_of(relative)
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            if GETENV.search(line) and relative != ENVIRONMENT_READER:
                yield f"{relative}:{number}: the environment is read in src/{ENVIRONMENT_READER} only"
            match = INCLUDE.match(line)
            if not match:
                continue
            quote, name = match.groups()
            where = f"{relative}:{number}"
            for owner, pattern in SYSTEM_ONLY_IN.items():
                if pattern.search(name) and layer != owner:
                    yield f"{where}: {name} belongs to src/{owner}/ only"
            if quote != '"' or layer == "":
                continue
            target = folder_of(name)
            if target != layer and target not in ALLOWED.get(layer, set()):
                yield f"{where}: {layer or 'main'} may not include {name}"


def project_includes(src, relative):
    path = src / relative
    if not path.exists():
        return []
    names = []
    for line in path.read_text(errors="replace").splitlines():
        match = INCLUDE.match(line)
        if match and match.group(1) == '"':
            names.append(match.group(2))
    return names


def impure(src):
    for header in PURE:
        seen = set()
        waiting = [header]
        while waiting:
            name = waiting.pop()
            for included in project_includes(src, name):
                if included in RUNNING_PROGRAM:
                    yield f"{header}: reaches {included} through {name}"
                elif included not in seen:
                    seen.add(included)
                    waiting.append(included)


def main():
    src = pathlib.Path(sys.argv[1])
    found = list(problems(src)) + list(impure(src))
    for problem in found:
        print(problem)
    if found:
        print(f"{len(found)} layer break(s)")
        return 1
    print("every include goes down the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
