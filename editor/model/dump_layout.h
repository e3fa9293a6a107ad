#pragma once

#include <cstddef>

// The byte layout of an FS1R Fseq bulk dump: a 41-byte header block, then 50
// bytes per frame, the checksum and F7. Fields of more than one byte are given
// by their first offset; numbers above 127 are split into a high byte (value
// div 128) followed by a low byte (value mod 128).
namespace fseq {

inline constexpr std::size_t kHeaderBlockSize = 41;
inline constexpr std::size_t kFrameSize = 50;

// Offsets within the header block.
namespace dump_header {
inline constexpr std::size_t kSysExStart = 0;    // F0
inline constexpr std::size_t kManufacturer = 1;  // 43, Yamaha
inline constexpr std::size_t kDeviceNumber = 2;  // 00
inline constexpr std::size_t kModel = 3;         // 5E, FS1R
inline constexpr std::size_t kByteCount = 4;     // the editor does not interpret it
inline constexpr std::size_t kByteCountLength = 2;
inline constexpr std::size_t kAddress = 6;  // three bytes, 60 00 00
inline constexpr std::size_t kName = 9;     // eight characters, padded with NUL
inline constexpr std::size_t kNameLength = 8;
inline constexpr std::size_t kReserved = 17;  // eight reserved bytes
inline constexpr std::size_t kReservedLength = 8;
inline constexpr std::size_t kLoopStart = 25;  // high, low
inline constexpr std::size_t kLoopEnd = 27;    // high, low
inline constexpr std::size_t kLoopMode = 29;
inline constexpr std::size_t kSpeedAdjust = 30;
inline constexpr std::size_t kLevelSensitivity = 31;
inline constexpr std::size_t kPitchMode = 32;
inline constexpr std::size_t kNoteAssign = 33;
inline constexpr std::size_t kPitchTuning = 34;  // tuning + 63
inline constexpr std::size_t kStartDelay = 35;
inline constexpr std::size_t kFrameCountCode = 36;  // 0 … 3 for 128 … 512 frames
inline constexpr std::size_t kReservedTail = 37;    // two reserved bytes
inline constexpr std::size_t kReservedTailLength = 2;
inline constexpr std::size_t kLastValidFrame = 39;  // high, low
inline constexpr std::size_t kChecksumFrom = 4;     // the checksum covers the header from here on
}  // namespace dump_header

// Offsets of the blocks within the 50 bytes of a frame; a formant block holds
// one byte for each of the eight formants.
namespace dump_frame {
inline constexpr std::size_t kPitch = 0;  // high, low
inline constexpr std::size_t kVoicedHigh = 2;
inline constexpr std::size_t kVoicedLow = 10;
inline constexpr std::size_t kVoicedLevel = 18;
inline constexpr std::size_t kUnvoicedHigh = 26;
inline constexpr std::size_t kUnvoicedLow = 34;
inline constexpr std::size_t kUnvoicedLevel = 42;
}  // namespace dump_frame

}  // namespace fseq
