#!/bin/sh
# Installs a umova build into a scratch prefix, moves the prefix elsewhere (the package must
# not care where it lies), builds this example against it with warnings as errors, runs it
# and compares what it writes with expected_output.txt.
# Usage: examples/real6_consumer/check.sh BUILD-DIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake --install "$build" --prefix "$scratch/installed" >/dev/null
mv "$scratch/installed" "$scratch/moved"
cmake -S "$here" -B "$scratch/example" -DCMAKE_PREFIX_PATH="$scratch/moved" \
    -DCMAKE_CXX_FLAGS="-Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow -Werror" \
    >/dev/null
cmake --build "$scratch/example" >/dev/null
"$scratch/example/real6_consumer" >"$scratch/output"
diff "$here/expected_output.txt" "$scratch/output"
echo "the example built against the moved prefix and wrote what it should"
