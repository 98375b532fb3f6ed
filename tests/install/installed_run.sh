#!/bin/sh
# Installs a build into a scratch prefix, then runs the installed program through a pipe,
# asks it for its version, and looks for its manual page, which carries the same version, and
# for the documentation with the licence.
# Usage: installed_run.sh CMAKE BUILD-DIR CONFIG VERSION BINDIR MANDIR DOCDIR
set -eu
cmake=$1 build=$2 config=$3 version=$4 bindir=$5 mandir=$6 docdir=$7
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "$*" >&2; exit 1; }

"$cmake" --install "$build" --config "$config" --prefix "$prefix" >/dev/null

page="$prefix/$mandir/man1/umova.1"
grep -Eq "^\.TH UMOVA 1 \"[0-9]{4}-[0-9]{2}-[0-9]{2}\" \"umova $version\" " "$page" 2>/dev/null ||
  fail "no manual page of umova $version at $page: $(head -1 "$page" 2>&1)"
grep -q '^Copyright (c) .* the umova authors$' "$prefix/$docdir/LICENSE" 2>/dev/null ||
  fail "no licence at $prefix/$docdir/LICENSE"
for file in README.md CHANGELOG.md; do
  [ -f "$prefix/$docdir/$file" ] || fail "not installed: $prefix/$docdir/$file"
done

written=$("$prefix/$bindir/umova" --version)
[ "$written" = "umova $version" ] || fail "umova --version wrote \"$written\""

actual=$(printf '1.5\n2\n\n' | "$prefix/$bindir/umova"; echo "exit $?")
expected=$(printf 'vvedit x\r\n1.5\r\nvvdit y\r\n2\r\nYmova vukonyjetcja\r\nq=7.64774661\r\nexit 0')
if [ "$actual" != "$expected" ]; then
  echo "the installed program wrote:" >&2
  printf '%s\n' "$actual" | od -c >&2
  exit 1
fi
