// Between the public values (umova/real6.h) and the program's own (runtime/real6/real6.h):
// the same six bytes, byte 0 first, taken through the program's FromBytes and byte indexing.
#pragma once

#include <cstdint>

#include "runtime/real6/real6.h"
#include "umova/real6.h"

namespace umova::bridge {

inline real6::Real6 Inner(umova::Real6 a) {
  const Real6Bytes& b = a.Bytes();
  return real6::Real6::FromBytes(b[0], b[1], b[2], b[3], b[4], b[5]);
}

inline umova::Real6 Outer(real6::Real6 a) {
  Real6Bytes b;
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = a.bytes[i];
  return umova::Real6::FromBytes(b);
}

inline Real6Result Succeeded(real6::Real6 a) { return Real6Result{Outer(a), Status::Ok}; }
inline Real6Result Failed(Status status) { return Real6Result{umova::Real6{}, status}; }

// A reporting form's result: its value, or Overflow (whose value is unspecified there).
inline Real6Result FromReported(real6::Real6Reported r) {
  return r.overflow ? Failed(Status::Overflow) : Succeeded(r.value);
}

}  // namespace umova::bridge
