#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Image files ship enciphered so that the art is not lifted straight out of the
// game's folder. The format is deliberately simple and fast to decipher:
//
//   offset 0   4 bytes  magic "GLMC"
//   offset 4   1 byte   version (1)
//   offset 5   3 bytes  reserved, zero
//   offset 8   4 bytes  plain length, little endian
//   offset 12  4 bytes  FNV-1a (32-bit) checksum of the plain bytes, little endian
//   offset 16  ...      the plain bytes XORed with a keystream
//
// The keystream is splitmix64 seeded with the FNV-1a (64-bit) hash of the key and
// the plain length, taken 8 bytes at a time, least significant byte first. The
// checksum catches a wrong key, truncation and tampering.
inline constexpr std::size_t kCipherHeaderSize = 16;

std::vector<uint8_t> encipherBytes(const std::vector<uint8_t>& plain, std::string_view key);

// On failure returns false, leaves `out` empty and says why in `error` (if given).
bool decipherBytes(const uint8_t* data, std::size_t size, std::string_view key, std::vector<uint8_t>& out,
    std::string* error);

// True when the bytes begin with the cipher's magic.
bool isEnciphered(const uint8_t* data, std::size_t size);

// The key in use: the one the host set, else the built-in default (a build setting).
// Never log it. Safe from any thread.
std::string cipherKey();
// The host's key (an empty one brings back the default); set it before images load.
void setCipherKey(const std::string& key);

} // namespace plat
