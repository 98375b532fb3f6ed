#!/bin/sh
# A program that does not use CMake: installs a build into a scratch prefix, moves the prefix
# (pkg-config finds it from where the .pc file lies), builds the example program with the
# flags of `pkg-config umova-real6` alone, runs it and compares what it writes.
# Exits 77 (skipped) where pkg-config is not installed.
# Usage: installed_pkg_config.sh CMAKE CXX BUILD-DIR CONFIG VERSION LIBDIR EXAMPLE-DIR [FLAGS]
# FLAGS are further compiler flags, as one word (an instrumented build's -fsanitize).
set -eu
cmake=$1 cxx=$2 build=$3 config=$4 version=$5 libdir=$6 example=$7 flags=${8:-}
command -v pkg-config >/dev/null || { echo "pkg-config is not installed (Debian: pkgconf)"; exit 77; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "$*" >&2; exit 1; }

"$cmake" --install "$build" --config "$config" --prefix "$scratch/installed" >/dev/null
mv "$scratch/installed" "$scratch/moved"
export PKG_CONFIG_PATH="$scratch/moved/$libdir/pkgconfig"
found=$(pkg-config --modversion umova-real6) || fail "pkg-config does not find umova-real6"
[ "$found" = "$version" ] || fail "pkg-config gives version $found"

# shellcheck disable=SC2046,SC2086  # the flags are words of their own
"$cxx" -std=c++17 -Wall -Wextra -Werror $flags $(pkg-config --cflags umova-real6) \
    -o "$scratch/consumer" "$example/main.cpp" $(pkg-config --libs umova-real6)
LD_LIBRARY_PATH="$scratch/moved/$libdir" "$scratch/consumer" >"$scratch/output"
diff "$example/expected_output.txt" "$scratch/output"
