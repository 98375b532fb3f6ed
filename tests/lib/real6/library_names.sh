#!/bin/sh
# The names that libumova_real6 gives a program that links it: those a shared library exports
# (nm -D), or those a static one defines for the linker (nm --extern-only). Every one lies in
# namespace umova; the C++ library's own, made in it (its templates, the personality routine's
# reference), may show beside them; nothing else of the library's own. The header's API is
# among them.
# Usage: library_names.sh NM LIBRARY shared|static
set -eu
nm=$1 library=$2 kind=$3
case $kind in
  shared) names=$("$nm" -D --defined-only -C "$library") ;;
  static) names=$("$nm" --extern-only --defined-only -C "$library" | grep -v ':$') ;;
  *) echo "usage: library_names.sh NM LIBRARY shared|static" >&2; exit 2 ;;
esac
names=$(printf '%s\n' "$names" | sed -E '/^$/d; s/^[0-9a-f]* *[A-Za-z] //' | sort -u)
[ -n "$names" ] || { echo "nm finds no names in $library" >&2; exit 1; }
others=$(printf '%s\n' "$names" |
  grep -Ev '^(umova::|(typeinfo( name)?|vtable|guard variable) for umova::|std::|__gnu_cxx::|(typeinfo( name)?|vtable|guard variable) for (std|__gnu_cxx)::|DW\.ref\.__gxx_personality_v0$)' ||
  true)
if [ -n "$others" ]; then
  echo "$library gives names outside umova:" >&2
  printf '%s\n' "$others" >&2
  exit 1
fi
for api in 'umova::Add(umova::Real6, umova::Real6)' 'umova::Exp(umova::Real6)' \
           'umova::FromDouble(double)' 'umova::TextToReal(std::basic_string_view<char, std::char_traits<char> >)' \
           'umova::RecordsToChars(char*, char*, unsigned char const*, unsigned long, int, int, char)'; do
  printf '%s\n' "$names" | grep -qxF "$api" || { echo "$library does not give $api" >&2; exit 1; }
done
printf '%s\n' "$names"
