#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR and checks what a user gets: the
# program, its manual page (which man renders without a warning) and the
# example panel library.
set -euo pipefail
build="$1"
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT

DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
for file in usr/bin/hrslat usr/share/man/man1/hrslat.1 usr/share/doc/hrslat/files.md \
            usr/share/doc/hrslat/examples/hrslat.pdt; do
  [ -f "$stage/$file" ] || { echo "not installed: $file"; exit 1; }
done
[ -x "$stage/usr/bin/hrslat" ] || { echo "usr/bin/hrslat is not executable"; exit 1; }

warnings="$(MANWIDTH=80 man --warnings -E UTF-8 -l "$stage/usr/share/man/man1/hrslat.1" 2>&1 >/dev/null)"
[ -z "$warnings" ] || { echo "man warns: $warnings"; exit 1; }
MANWIDTH=80 man -E UTF-8 -l "$stage/usr/share/man/man1/hrslat.1" 2>/dev/null | grep -q "EXIT STATUS" \
  || { echo "the manual page does not render"; exit 1; }
# The page names the files where this install put them.
DESTDIR="$stage" cmake --install "$build" --prefix /opt/hourslate >/dev/null
for file in /opt/hourslate/share/doc/hrslat/examples/hrslat.pdt /opt/hourslate/share/doc/hrslat/files.md; do
  grep -q "$file" "$stage/opt/hourslate/share/man/man1/hrslat.1" \
    || { echo "the manual page does not name $file"; exit 1; }
  [ -f "$stage$file" ] || { echo "not installed: $file"; exit 1; }
done
echo "installed: bin/hrslat, the manual page and the example panel library"
