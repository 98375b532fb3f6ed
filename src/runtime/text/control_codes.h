// The control characters that the streams and the console give a meaning.
#pragma once

#include <cstdint>

namespace umova::text {

inline constexpr std::uint8_t Bell = 0x07;
inline constexpr std::uint8_t Backspace = 0x08;
inline constexpr std::uint8_t LineFeed = 0x0A;
inline constexpr std::uint8_t CarriageReturn = 0x0D;
inline constexpr std::uint8_t CtrlZ = 0x1A;  // ends input where a device wants it to
inline constexpr std::uint8_t Esc = 0x1B;

}  // namespace umova::text
