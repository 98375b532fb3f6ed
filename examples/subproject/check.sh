#!/bin/sh
# Builds the parent project of this folder with umova as its subdirectory, in a scratch
# folder below SCRATCH-PARENT (whose path may have blanks), and checks that only the library
# was built, that umova added no test and no install rule of its own, and that the parent's
# program writes what the installed example writes.
# Usage: examples/subproject/check.sh SCRATCH-PARENT [configure options...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
umova=$(cd "$here/../.." && pwd)
parent=$1
shift
scratch=$(mktemp -d "$parent/subproject.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "$*" >&2; exit 1; }

cmake -S "$here" -B "$scratch/build" -DUMOVA_SOURCE_DIR="$umova" \
    -DCMAKE_CXX_FLAGS="-Wall -Wextra -Werror" "$@" >"$scratch/configure.log" ||
  { cat "$scratch/configure.log" >&2; exit 1; }
grep -Eq "The tests (and benchmarks )?are off" "$scratch/configure.log" || fail "umova's tests are on in a subproject"
cmake --build "$scratch/build" -j"$(nproc)" >/dev/null
[ ! -e "$scratch/build/umova/src/umova" ] || fail "the subproject built umova's program"
"$scratch/build/parent_consumer" >"$scratch/output"
diff "$here/../real6_consumer/expected_output.txt" "$scratch/output"

others=$(ctest --test-dir "$scratch/build" -N | sed -n 's/^ *Test *#[0-9]*: //p' |
  grep -vx parent_consumer || true)
[ -z "$others" ] || fail "the parent has tests not its own: $others"
cmake --install "$scratch/build" --prefix "$scratch/prefix" >/dev/null
installed=$(cd "$scratch/prefix" && find . -type f | sort | tr '\n' ' ')
[ "$installed" = "./bin/parent_consumer " ] || fail "installed: $installed"
echo "umova as a subproject: the parent's program built and wrote what it should"
