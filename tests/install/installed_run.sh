#!/bin/sh
# Installs a build into a scratch prefix, then runs the installed program through a pipe and
# looks for its manual page. Usage: installed_run.sh CMAKE BUILD-DIR CONFIG BINDIR MANDIR
set -eu
cmake=$1 build=$2 config=$3 bindir=$4 mandir=$5
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

"$cmake" --install "$build" --config "$config" --prefix "$prefix" >/dev/null

page="$prefix/$mandir/man1/umova.1"
if ! grep -q '^\.TH UMOVA 1' "$page" 2>/dev/null; then
  echo "no manual page at $page" >&2
  exit 1
fi

actual=$(printf '1.5\n2\n\n' | "$prefix/$bindir/umova"; echo "exit $?")
expected=$(printf 'vvedit x\r\n1.5\r\nvvdit y\r\n2\r\nYmova vukonyjetcja\r\nq=7.64774661\r\nexit 0')
if [ "$actual" != "$expected" ]; then
  echo "the installed program wrote:" >&2
  printf '%s\n' "$actual" | od -c >&2
  exit 1
fi
