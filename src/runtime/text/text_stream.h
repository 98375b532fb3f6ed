// The text stream record, its modes, and the two standard streams.
//
// A stream couples a 128-byte buffer with a device: four device functions held in the record
// itself move whole buffers between the buffer and the outside world. Each device function
// takes the stream and returns 0 or an error number, which the caller stores in IoStatus.
#pragma once

#include <cstdint>

namespace umova::text {

struct TextStream;

using DeviceFn = std::uint16_t (*)(TextStream& stream);

inline constexpr std::uint16_t ModeClosed = 0xD7B0;
inline constexpr std::uint16_t ModeInput = 0xD7B1;
inline constexpr std::uint16_t ModeOutput = 0xD7B2;
inline constexpr std::uint16_t ModeInOut = 0xD7B3;

inline constexpr std::uint16_t StreamBufferSize = 128;
inline constexpr int StreamNameSize = 80;  // up to 79 characters and a zero byte

struct TextStream {
  std::uint16_t handle;
  std::uint16_t mode;        // one of the four mode values; anything else: never bound
  std::uint16_t bufferSize;  // 128
  std::uint16_t reserved;
  std::uint16_t bufferPos;   // input: next unread byte; output: bytes waiting
  std::uint16_t bufferEnd;   // input: valid bytes; output: 0
  std::uint8_t* bufferPtr;   // after binding, this record's own buffer
  DeviceFn openFn;
  DeviceFn transferFn;
  DeviceFn flushFn;          // may be none
  DeviceFn closeFn;
  std::uint8_t userData[16];
  char name[StreamNameSize];
  std::uint8_t buffer[StreamBufferSize];
};

// The two standard streams: zero until start-up binds them.
extern TextStream StdInput;
extern TextStream StdOutput;

}  // namespace umova::text
