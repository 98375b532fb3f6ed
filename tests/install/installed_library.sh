#!/bin/sh
# Installs a build into a scratch prefix and looks at what other programs get there: the
# converter and its manual page, the library, its header and its CMake package. The package
# must name no path of the build, the sources or the prefix (it is found relative to itself),
# and the library must stand alone: no symbol it needs may come from the program's other
# libraries (its end sequence, its stops, its platform).
# Usage: installed_library.sh CMAKE NM BUILD-DIR SOURCE-DIR CONFIG BINDIR MANDIR LIBDIR
#                             INCLUDEDIR PROGRAM-LIBRARY...
set -eu
cmake=$1 nm=$2 build=$3 source=$4 config=$5 bindir=$6 mandir=$7 libdir=$8 includedir=$9
shift 9
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "$*" >&2; exit 1; }

"$cmake" --install "$build" --config "$config" --prefix "$prefix" >/dev/null

written=$("$prefix/$bindir/real6" decode 81 00 00 00 00 00)
[ "$written" = " 1.0000000000E+00" ] || fail "the installed real6 wrote \"$written\""
grep -q '^\.TH REAL6 1' "$prefix/$mandir/man1/real6.1" 2>/dev/null || fail "no manual page real6.1"

library="$prefix/$libdir/libumova_real6.a"
package="$prefix/$libdir/cmake/umova"
for file in "$library" "$prefix/$includedir/umova/real6.h" "$package/umovaConfig.cmake" \
            "$package/umovaConfigVersion.cmake" "$package/umovaTargets.cmake"; do
  [ -f "$file" ] || fail "not installed: $file"
done

for path in "$build" "$source" "$prefix"; do
  if grep -rlF "$path" "$package"; then fail "the package names the path $path"; fi
done

# The symbols the library needs from elsewhere, and those the program's other libraries give.
symbols=$(mktemp -d)
trap 'rm -rf "$prefix" "$symbols"' EXIT
"$nm" -g --defined-only "$library" 2>/dev/null | awk 'NF == 3 { print $3 }' | sort -u >"$symbols/defined"
"$nm" -u "$library" 2>/dev/null | awk '{ print $NF }' | sort -u >"$symbols/undefined"
comm -23 "$symbols/undefined" "$symbols/defined" >"$symbols/external"
for program_library in "$@"; do
  "$nm" -g --defined-only "$program_library" 2>/dev/null | awk 'NF == 3 { print $3 }'
done | sort -u >"$symbols/program"
comm -12 "$symbols/external" "$symbols/program" >"$symbols/from_program"
if [ -s "$symbols/from_program" ] || grep -E 'RunTimeStop|EndProgram|StopFor' "$symbols/external"; then
  echo "the installed library needs symbols of the program:" >&2
  cat "$symbols/from_program" >&2
  exit 1
fi
