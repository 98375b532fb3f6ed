#!/bin/sh
# Installs a build into a scratch prefix and looks at what other programs get there: the
# converter and its manual page, the library (static or shared, with its links), its headers,
# its CMake package and its pkg-config file. The package must name no path of the build, the
# sources or the prefix (it is found relative to itself), and the library must stand alone: no
# symbol it needs may come from the program's other libraries (its end sequence, its stops,
# its platform).
# Usage: installed_library.sh CMAKE NM READELF BUILD-DIR SOURCE-DIR CONFIG VERSION KIND
#                             BINDIR MANDIR LIBDIR INCLUDEDIR PROGRAM-LIBRARY...
# KIND is static or shared.
set -eu
cmake=$1 nm=$2 readelf=$3 build=$4 source=$5 config=$6 version=$7 kind=$8 bindir=$9
shift 9
mandir=$1 libdir=$2 includedir=$3
shift 3
major=${version%%.*}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "$*" >&2; exit 1; }

"$cmake" --install "$build" --config "$config" --prefix "$prefix" >/dev/null

written=$("$prefix/$bindir/real6" decode 81 00 00 00 00 00)
[ "$written" = " 1.0000000000E+00" ] || fail "the installed real6 wrote \"$written\""
written=$("$prefix/$bindir/real6" --version)
[ "$written" = "real6 (umova) $version" ] || fail "real6 --version wrote \"$written\""
grep -q "^\.TH REAL6 1 \"[0-9-]*\" \"umova $version\"" "$prefix/$mandir/man1/real6.1" 2>/dev/null ||
  fail "no manual page real6.1 of umova $version"

package="$prefix/$libdir/cmake/umova"
pc="$prefix/$libdir/pkgconfig/umova-real6.pc"
for file in "$prefix/$includedir/umova/real6.h" "$prefix/$includedir/umova/version.h" \
            "$package/umovaConfig.cmake" "$package/umovaConfigVersion.cmake" \
            "$package/umovaTargets-$kind.cmake" "$pc"; do
  [ -f "$file" ] || fail "not installed: $file"
done
grep -q "^#define UMOVA_VERSION_MAJOR $major\$" "$prefix/$includedir/umova/version.h" ||
  fail "version.h does not say major version $major"

if [ "$kind" = shared ]; then
  # The file, its SONAME's link and the link name, each link to the next.
  library="$prefix/$libdir/libumova_real6.so.$version"
  [ -f "$library" ] && [ ! -L "$library" ] || fail "not installed: $library"
  [ "$(readlink "$prefix/$libdir/libumova_real6.so.$major")" = "libumova_real6.so.$version" ] ||
    fail "libumova_real6.so.$major is not a link to libumova_real6.so.$version"
  [ "$(readlink "$prefix/$libdir/libumova_real6.so")" = "libumova_real6.so.$major" ] ||
    fail "libumova_real6.so is not a link to libumova_real6.so.$major"
  "$readelf" -d "$library" | grep -q "(SONAME).*\[libumova_real6.so.$major\]" ||
    fail "the SONAME is not libumova_real6.so.$major"
  symbols_of() { "$nm" -D "$@"; }
else
  library="$prefix/$libdir/libumova_real6.a"
  [ -f "$library" ] || fail "not installed: $library"
  symbols_of() { "$nm" "$@"; }
fi

for path in "$build" "$source" "$prefix"; do
  if grep -rlF "$path" "$package" "$pc"; then fail "the package names the path $path"; fi
done

# The symbols the library needs from elsewhere, and those the program's other libraries give.
symbols=$(mktemp -d)
trap 'rm -rf "$prefix" "$symbols"' EXIT
symbols_of -g --defined-only "$library" 2>/dev/null | awk 'NF == 3 { print $3 }' |
  sort -u >"$symbols/defined"
symbols_of -u "$library" 2>/dev/null | awk '{ print $NF }' | sed 's/@.*//' | sort -u >"$symbols/undefined"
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
