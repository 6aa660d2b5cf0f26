#pragma once

#include <cstddef>
#include <cstdint>

// The little-endian fields and record signatures of the ZIP format that the archive check
// and the directory reader share.
namespace qf::zipRecords
{
constexpr uint32_t localHeaderSignature = 0x04034b50;
constexpr uint32_t directoryEntrySignature = 0x02014b50;
constexpr uint32_t endOfDirectorySignature = 0x06054b50;
constexpr size_t localHeaderSize = 30;
constexpr size_t directoryEntrySize = 46;
constexpr size_t endOfDirectorySize = 22;

inline uint32_t read16 (const uint8_t* bytes) { return static_cast<uint32_t> (bytes[0] | bytes[1] << 8); }

inline uint32_t read32 (const uint8_t* bytes)
{
    return read16 (bytes) | static_cast<uint32_t> (bytes[2] << 16) | static_cast<uint32_t> (bytes[3]) << 24;
}
} // namespace qf::zipRecords
