#!/bin/sh
# What a shared libumova_real6 exports (nm -D): the header's API, every name in namespace
# umova, and of its other names none; the C++ library's own templates, made in it, may show.
# Usage: shared_exports.sh NM LIBRARY
set -eu
nm=$1 library=$2
exported=$("$nm" -D --defined-only -C "$library" | sed -E 's/^[0-9a-f]* *[A-Za-z] //')
[ -n "$exported" ] || { echo "nm -D finds nothing in $library" >&2; exit 1; }
others=$(printf '%s\n' "$exported" |
  grep -Ev '^(umova::|(typeinfo( name)?|vtable|guard variable) for umova::|std::|__gnu_cxx::|(typeinfo( name)?|vtable|guard variable) for (std|__gnu_cxx)::)' ||
  true)
if [ -n "$others" ]; then
  echo "$library exports names outside umova:" >&2
  printf '%s\n' "$others" >&2
  exit 1
fi
for api in 'umova::Add(umova::Real6, umova::Real6)' 'umova::Exp(umova::Real6)' \
           'umova::FromDouble(double)'; do
  printf '%s\n' "$exported" | grep -qxF "$api" || { echo "$library does not export $api" >&2; exit 1; }
done
printf '%s\n' "$exported"
